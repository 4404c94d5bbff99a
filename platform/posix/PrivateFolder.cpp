#include "PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace orvane {
namespace {

std::string Why(const std::string& path, const std::string& what) {
    return path + " " + what;
}

std::string Errno(const std::string& path, const char* doing) {
    return path + ": cannot " + doing + ": " + std::strerror(errno);
}

// The prefixes of an absolute path: "/a", "/a/b", ... (not "/" itself).
std::vector<std::string> Prefixes(const std::string& path) {
    std::vector<std::string> out;
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        if (path[at - 1] != '/') out.push_back(path.substr(0, at));
    if (path.size() > 1 && path.back() != '/') out.push_back(path);
    return out;
}

// A folder above ours: no one but the user and root may change what it holds, unless it is
// sticky (then others cannot rename or remove what is ours).
std::string CheckAbove(const std::string& path, const struct stat& st, unsigned user) {
    if (!S_ISDIR(st.st_mode)) return Why(path, "is not a folder");
    if (st.st_uid != user && st.st_uid != 0)
        return Why(path, "belongs to another user (uid " + std::to_string(st.st_uid) + ")");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
        return Why(path, "can be changed by other users");
    return {};
}

}  // namespace

std::string MakePrivateFolder(const std::string& folder, unsigned user) {
    if (folder.empty() || folder[0] != '/') return Why("\"" + folder + "\"", "is no absolute path");
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path == "/") return Why(path, "cannot be a private folder");

    // What exists already is checked before anything is made in it: the deepest folder there
    // (or, when the folder itself is there, the one above it), with every link resolved, and
    // each folder above that.
    auto parentOf = [](const std::string& p) {
        std::size_t at = p.rfind('/');
        return at == 0 ? std::string("/") : p.substr(0, at);
    };
    std::string existing = path;
    struct stat st;
    while (existing != "/" && ::lstat(existing.c_str(), &st) != 0) {
        if (errno != ENOENT) return Errno(existing, "look at it");
        existing = parentOf(existing);
    }
    const std::string trusted = existing == path ? parentOf(path) : existing;
    char resolved[PATH_MAX];
    if (!::realpath(trusted.c_str(), resolved)) return Errno(trusted, "resolve it");
    std::vector<std::string> above = Prefixes(resolved);
    above.insert(above.begin(), "/");
    for (const std::string& p : above) {
        if (::lstat(p.c_str(), &st) != 0) return Errno(p, "look at it");
        std::string why = CheckAbove(p, st, user);
        if (!why.empty()) return why;
    }
    for (const std::string& p : Prefixes(path)) {
        if (p.size() <= existing.size() && existing != "/") continue;
        if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return Errno(p, "make it");
    }

    // The folder itself, opened without following a link, so that what is checked and
    // narrowed is what is there.
    if (::lstat(path.c_str(), &st) != 0) return Errno(path, "look at it");
    if (S_ISLNK(st.st_mode)) return Why(path, "is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return Why(path, "is not a folder");
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Errno(path, "open it");
    std::string why;
    if (::fstat(fd, &st) != 0) {
        why = Errno(path, "look at it");
    } else if (st.st_uid != user) {
        why = Why(path, "belongs to another user (uid " + std::to_string(st.st_uid) + ")");
    } else if ((st.st_mode & 077) != 0 &&
               (::fchmod(fd, 0700) != 0 || ::fstat(fd, &st) != 0 || (st.st_mode & 077) != 0)) {
        why = Why(path, "is open to other users and cannot be made private");
    }
    ::close(fd);
    return why;
}

std::string MakePrivateFolder(const std::string& folder) {
    return MakePrivateFolder(folder, unsigned(::geteuid()));
}

SessionTempFolder::SessionTempFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no folder for temporary files: " + ec.message());
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error(Errno(pattern, "make a private folder like"));
    path_ = pattern + "/";
}

SessionTempFolder::~SessionTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool IsRecordingName(std::string_view name) {
    if (name.size() >= 5 && name.substr(name.size() - 5) == ".part") name.remove_suffix(5);
    if (name.size() < 4 || name.substr(name.size() - 4) != ".wav") return false;
    name.remove_suffix(4);
    if (!name.empty() && name.size() != 32) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

TempFolderClaim::TempFolderClaim(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    fd_ = ::openat(dir, ".lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        ::close(dir);
        return;
    }
    // Alone (the exclusive lock is granted): what is there is left from runs that are gone.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        int listing = ::dup(dir);
        DIR* d = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (!d && listing >= 0) ::close(listing);
        while (d) {
            struct dirent* e = ::readdir(d);
            if (!e) break;
            if (!IsRecordingName(e->d_name)) continue;
            struct stat st;
            if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            if (::unlinkat(dir, e->d_name, 0) == 0) ++removed_;
        }
        if (d) ::closedir(d);
    }
    // Shared from here on: others may record beside us, and none of us cleans while another
    // runs.
    ::flock(fd_, LOCK_SH);
    ::close(dir);
}

TempFolderClaim::~TempFolderClaim() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvane
