#include "platform/SaveLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zarnivo {

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, std::string& error) {
    const std::string path = LockPath(savePath);
    // Close-on-exec: a browser started by the game must not keep the save locked.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::unique_ptr<SaveLock>(new SaveLock(-1));
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        error = "another copy of the game is playing on the save '" + savePath +
                "'; close it first (the save is left as it is)";
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() {
    // The file stays: removing it would let a third copy lock a new file while a second
    // still waits on the old one.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace zarnivo
