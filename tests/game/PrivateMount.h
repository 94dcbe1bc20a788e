#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>

// A file system mounted over a test's folder, in a mount namespace of the test process's own:
// nothing shows outside the process, and the kernel drops the mounts when it ends. Mounting
// needs root, or a user namespace (unprivileged, before the process starts a thread).
class PrivateMount {
public:
    // A tmpfs of `bytes` over `folder`, which it hides while mounted.
    static PrivateMount tmpfs(const std::string& folder, std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        return PrivateMount(folder, enterOwnNamespace() && ::mount("tmpfs", folder.c_str(), "tmpfs",
                                                                   0, options.c_str()) == 0);
    }
    // `folder` itself again, read-only: what it holds can be read and nothing written.
    static PrivateMount readOnly(const std::string& folder) {
        const char* path = folder.c_str();
        const bool mounted =
            enterOwnNamespace() && ::mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
            ::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        return PrivateMount(folder, mounted);
    }
    PrivateMount(PrivateMount&& other) noexcept : folder_(other.folder_), mounted_(other.mounted_) {
        other.mounted_ = false;
    }
    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;
    ~PrivateMount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }

    // Whether the mount is in place (false where this process may not mount).
    bool mounted() const { return mounted_; }

private:
    PrivateMount(std::string folder, bool mounted)
        : folder_(std::move(folder)), mounted_(mounted) {}

    static bool enterOwnNamespace() {
        static const bool entered = [] {
            if (::unshare(CLONE_NEWNS) != 0 && !enterUserNamespace()) return false;
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        return entered;
    }
    // Becomes root of a user namespace of its own, mapped to the caller's own ids.
    static bool enterUserNamespace() {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        return ::getuid() == 0;
    }

    std::string folder_;
    bool mounted_ = false;
};
