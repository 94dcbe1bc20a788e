#include "storage/SaveLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct HeldLock {
    std::string path;
    int file = -1;
};

HeldLock& held() {
    static HeldLock lock;
    return lock;
}

}  // namespace

bool SaveLock::claim(const std::string& databasePath) {
    const std::string path = databasePath + ".lock";
    HeldLock& lock = held();
    if (lock.file >= 0 && lock.path == path) return true;
    int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return true;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Only a lock held elsewhere says the save is in use; a file system without locks
        // cannot tell, which is no reason to stop.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(file);
        return !heldElsewhere;
    }
    if (lock.file >= 0) ::close(lock.file);
    lock = {path, file};
    return true;
}
