/*
 * Holds an exclusive flock on the folder itself for the object's lifetime; the constructor does
 * not wait for another holder, and ends with the state Held, the state Taken or a problem text.
 */
#include "progress/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace slotwise {

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that could not be created shows up here as a failed open. O_CLOEXEC keeps the
    // descriptor, and with it the lock, from passing to a program started by exec.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "cannot open the folder " + folder.string() + ": " + ErrnoText(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Copied first, since close may overwrite errno.
        const int err = errno;
        if (err == EINTR) {
            continue;
        }
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) {
            state_ = State::Taken;
        } else {
            problem_ = "cannot lock the folder " + folder.string() + ": " + ErrnoText(err);
        }
        return;
    }
    state_ = State::Held;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing lets the lock go
    }
}

}  // namespace slotwise
