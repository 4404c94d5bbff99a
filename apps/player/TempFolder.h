// The tool's temp folder, where the learner's recording is kept while a lesson runs: one per
// user, private, and cleaned of what killed runs left behind.
#pragma once

#include <QString>
#include <memory>
#include <string>

namespace orvane {
class TempFolderClaim;
}

namespace orvane::player {

// The folder (with its trailing separator) for GetToolFolder(toolId, folderName): under the
// user's cache folder ($XDG_CACHE_HOME/orvane/, see LearnerFiles.h; else a private folder made
// for this run in the system's temporary folder), made private (see MakePrivateFolder). Empty,
// with why in error, when it is not safe to record there: someone else could reach it.
std::string ToolFolder(const std::string& toolId, const std::string& folderName, QString& error);

// At the player's start: claims the lesson tool's temp folder for this run and removes the
// recordings that runs killed before their end left in it (only when no other player runs).
// Null when there is no safe folder (recording then stays unavailable).
std::unique_ptr<TempFolderClaim> ClaimTempFolder();

}  // namespace orvane::player
