#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace slotwise {

// Why a file gave no text.
enum class FileFault {
    None,
    Missing,     // nothing at the path (or a part of the path is not a folder)
    TooLarge,    // larger than the caller allows
    NotAFile,    // a folder, a named pipe, a device, a socket
    Unreadable,  // no permission, a loop of symbolic links, an input/output error
};

// A file's text, or why there is none.
struct FileText {
    std::optional<std::string> text;
    FileFault fault = FileFault::None;
    int error = 0;        // the errno value of the call that failed, 0 for a kind or a size
    std::string problem;  // in words, after the file's name: "is a folder, not a file", ...
};

// The one reader of outside text files (level files, settings, scripts). It looks at what is at
// the path before it reads a byte: only a regular file is read (a named pipe is opened without
// waiting for a writer, and a device such as /dev/zero is never read), and only when it is at
// most maxBytes long. It then reads at most maxBytes + 1 bytes, so that a file that grows while it
// is read is refused too, and never all of a huge one.
FileText ReadFileText(const std::filesystem::path& path, size_t maxBytes);

// Writes the text as the whole file at the path (made, or emptied first), checking every write
// and the close: a full disk shows at either. Returns "" when all of it was written, else what
// failed ("cannot write: No space left on device").
std::string WriteFileText(const std::filesystem::path& path, std::string_view text);

}  // namespace slotwise
