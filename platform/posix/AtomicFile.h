// Writing a file whole or not at all.
#pragma once

#include <string>

namespace orvane {

// Writes bytes to path through a temporary file in the same folder, flushed to disk and then
// renamed over path, so that a reader sees the old file or the new one, never a part. With
// replace false an existing path is left alone and the call fails. backup, when not empty,
// receives the old file (a hard link, else a copy) before it is replaced. A file replaced
// keeps its permissions. False with a message when it fails; no temporary file is left.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, bool replace,
                         std::string& error, const std::string& backup = "");

enum class SaveResult { Saved, ChangedOnDisk, Failed };

// Replaces the file at path with bytes, as WriteFileAtomically does with its backup, only when
// the file still holds exactly `opened` (the bytes it had when it was read): another program's
// change since then is never overwritten (ChangedOnDisk, nothing written; a file that is gone
// counts as changed). Failed with a message in error otherwise.
SaveResult ReplaceFileIfUnchanged(const std::string& path, const std::string& opened,
                                  const std::string& bytes, const std::string& backup,
                                  std::string& error);

}  // namespace orvane
