/*
 * Writes a file through a temporary one beside it, so that a failure before the final step leaves
 * path as it was. WriteFileAtomically fills and flushes the temporary file, makes the backup, and
 * only then puts the new file in place, by rename or by link. ReplaceFileIfUnchanged first
 * compares the file on disk with the bytes the caller read earlier, and goes on to
 * WriteFileAtomically only when they match.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvane {

bool WriteFileAtomically(const std::string& path, const std::string& bytes, bool replace,
                         std::string& error, const std::string& backup) {
    namespace fs = std::filesystem;
    fs::path target = path;
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // In the target's own folder, because rename and link cannot cross file systems.
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = path + " cannot be written: " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& why) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        error = path + " cannot be written: " + why;
        return false;
    };
    // mkstemp makes the file 0600; a script is as readable as any file the user makes, or as
    // the file it replaces.
    struct stat old {};
    if (replace && ::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        // umask can only be read by setting it, hence the two calls. With a mask of 022 the new
        // file gets 0666 & ~022 = 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from done; an interrupted call is
    // simply repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(std::strerror(errno));
        done += std::size_t(n);
    }
    // The bytes must be on disk before the name points at them.
    if (::fsync(fd) != 0) return fail(std::strerror(errno));
    if (::close(fd) != 0) {
        // Marks the descriptor as given up, so that fail does not close it a second time.
        fd = -1;
        return fail(std::strerror(errno));
    }
    fd = -1;
    // Made while path still names the old file. A hard link keeps that file's contents, since the
    // rename below replaces only the name.
    if (!backup.empty() && ::access(path.c_str(), F_OK) == 0) {
        ::unlink(backup.c_str());
        std::error_code ec;
        if (::link(path.c_str(), backup.c_str()) != 0 &&
            !fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec)) {
            return fail("its backup " + backup + " cannot be made");
        }
    }
    if (replace) {
        if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
    } else {
        // link() fails when path exists: no window in which another file could be replaced.
        if (::link(temp.c_str(), path.c_str()) != 0) {
            int why = errno;
            return fail(why == EEXIST ? "it is there already" : std::strerror(why));
        }
        ::unlink(temp.c_str());
    }
    // Flushes the folder's new entry too. The file is in place by now, so a failure here is not
    // reported.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

SaveResult ReplaceFileIfUnchanged(const std::string& path, const std::string& opened,
                                  const std::string& bytes, const std::string& backup,
                                  std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " is no longer there";
        return SaveResult::ChangedOnDisk;
    }
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = path + " cannot be read";
        return SaveResult::Failed;
    }
    if (now != opened) {
        error = path + " was changed on disk since it was opened";
        return SaveResult::ChangedOnDisk;
    }
    return WriteFileAtomically(path, bytes, true, error, backup) ? SaveResult::Saved
                                                                 : SaveResult::Failed;
}

}  // namespace orvane
