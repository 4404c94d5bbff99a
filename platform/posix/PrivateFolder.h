// Folders for the learner's files that only the user can reach, and the recordings left in
// them, on a POSIX system. No toolkit: the player and the checker share it.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Makes folder (an absolute path) and its missing parents (mode 0700), then checks that no one
// else can reach or replace it. The folder itself, seen with lstat (a symbolic link there is
// refused, never followed), must be a directory of the user's with no permission for group or
// others (the user's own folder with more is narrowed to 0700 first, and refused when that
// fails). Every folder above it (links resolved) must belong to the user or to root and be
// writable by no one else unless it is sticky, as /tmp is. Empty when all holds, else why not,
// in words for the user.
std::string MakePrivateFolder(const std::string& folder);
// The same, for the user with this id (tests check another user's view this way).
std::string MakePrivateFolder(const std::string& folder, unsigned user);

// A fresh private folder (mkdtemp, mode 0700) in the system's temporary folder ($TMPDIR, else
// /tmp) named prefix + six random characters; it and everything in it are removed when the
// object goes. The constructor throws std::runtime_error when the folder cannot be made.
class SessionTempFolder {
  public:
    explicit SessionTempFolder(const std::string& prefix);
    ~SessionTempFolder();
    SessionTempFolder(const SessionTempFolder&) = delete;
    SessionTempFolder& operator=(const SessionTempFolder&) = delete;
    // With its trailing separator.
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Whether name is one of the lesson tool's recording files: 32 upper-case hexadecimal digits
// (or none, when no name could be made) then ".wav", or the same with ".part" after it.
bool IsRecordingName(std::string_view name);

// A process's claim on a temp folder that it records into. Made at the process's start: it
// holds a shared lock on folder/.lock for its life. When no other process holds the lock, the
// recordings that earlier runs left there (killed before they could delete them) are removed
// first: regular files with a recording's name, found and removed without following any link;
// nothing else is touched. A folder that cannot be locked is left as it is.
class TempFolderClaim {
  public:
    explicit TempFolderClaim(const std::string& folder);
    ~TempFolderClaim();
    TempFolderClaim(const TempFolderClaim&) = delete;
    TempFolderClaim& operator=(const TempFolderClaim&) = delete;

    bool Held() const { return fd_ >= 0; }
    // How many stale recordings were removed.
    int Removed() const { return removed_; }

  private:
    int fd_ = -1;
    int removed_ = 0;
};

}  // namespace orvane
