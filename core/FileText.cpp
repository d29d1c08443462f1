/*
 * Reads and writes whole text files through POSIX calls and reports failures in words.
 * ReadFileText opens the path, checks kind and size on the open descriptor, then reads until the
 * end or the caller's limit; its refusals are built by Fault. WriteFileText returns its problem as
 * a string, empty on success. Nothing is kept between calls.
 */
#include "core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace slotwise {

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Leaves text unset, which is how a caller tells a failure from an empty file, whose text is set
// to "".
FileText Fault(FileFault fault, int error, std::string problem) {
    FileText out;
    out.fault = fault;
    out.error = error;
    out.problem = std::move(problem);
    return out;
}

std::string KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    return "is not a regular file";
}

std::string TooLarge(uint64_t bytes, size_t maxBytes) {
    return "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(maxBytes) +
           " bytes allowed";
}

}  // namespace

FileText ReadFileText(const std::filesystem::path& path, size_t maxBytes) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer, forever if none comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // errno is copied at once, since later library calls may overwrite it.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            return Fault(FileFault::Missing, err, "is missing");
        }
        if (err == ELOOP) {
            return Fault(FileFault::Unreadable, err, "is a loop of symbolic links");
        }
        if (err == ENXIO) {  // a socket, or a device with nothing behind it
            return Fault(FileFault::NotAFile, err, "is not a regular file");
        }
        return Fault(FileFault::Unreadable, err, "cannot be read: " + ErrnoText(err));
    }
    // Closes fd on every return below. It stands after the check for a failed open, so it never
    // holds a negative descriptor.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks the open descriptor, not the path, so kind and size belong to the very file read below
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        return Fault(FileFault::Unreadable, err, "cannot be read: " + ErrnoText(err));
    }
    if (!S_ISREG(info.st_mode)) {
        return Fault(FileFault::NotAFile, 0, KindProblem(info.st_mode));
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Fault(FileFault::TooLarge, 0,
                     TooLarge(static_cast<uint64_t>(info.st_size), maxBytes));
    }
    std::string text;
    char buffer[8192];
    // A text of exactly maxBytes passes this test once more, and that further read tells a file
    // that ends there (n is 0) from one that goes on.
    while (text.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) {
                continue;
            }
            return Fault(FileFault::Unreadable, err, "cannot be read: " + ErrnoText(err));
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    if (text.size() > maxBytes) {
        return Fault(
            FileFault::TooLarge, 0,
            "grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read");
    }
    FileText out;
    out.text = std::move(text);
    return out;
}

std::string WriteFileText(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create: " + ErrnoText(errno);
    }
    while (!text.empty()) {
        // write may take just part of the text: if 4 of 10 bytes go out, the next turn sends the
        // other 6.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 sets no errno, so EIO stands for it; retrying could loop forever.
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return "cannot write: " + ErrnoText(err);
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    if (::close(fd) != 0) {
        return "cannot close: " + ErrnoText(errno);
    }
    return {};
}

}  // namespace slotwise
