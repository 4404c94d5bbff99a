// The learner's kept takes of one speaker turn, in
//   ROOT/<course>/<lesson>/<turn>/take-000001.wav, take-000002.wav, ...   the newest five
//   ROOT/<course>/<lesson>/<turn>/best.wav                                 the one marked best
// ROOT is the learner's takes folder (the player passes $XDG_DATA_HOME/orvane/takes). Every
// folder from ROOT down is made 0700; a level that is a symbolic link or not a folder is
// refused, so that nothing is ever written outside ROOT. Names that are empty, "." or "..", or
// hold a '/' or a NUL are refused as course or lesson names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TakeFolder {
  public:
    static constexpr std::size_t kKept = 5;

    // The folder of one turn, made when missing; nullopt with the reason when it cannot be.
    static std::optional<TakeFolder> Open(const std::filesystem::path& root,
                                          const std::string& course, const std::string& lesson,
                                          std::int32_t turn, std::string& error);

    const std::filesystem::path& Path() const { return path_; }
    // A copy of the finished recording as the newest take; the oldest beyond five are deleted.
    // The recording itself is left as it is. Returns the new take's path, or nullopt.
    std::optional<std::filesystem::path> Add(const std::filesystem::path& recording,
                                             std::string& error);
    // The takes, newest first (best.wav not among them).
    std::vector<std::filesystem::path> Takes() const;
    // best.wav when one was marked.
    std::optional<std::filesystem::path> Best() const;
    // Keeps a copy of one of the takes as best.wav, replacing an earlier best.
    bool MarkBest(const std::filesystem::path& take, std::string& error);
    // Deletes a take or best.wav of this folder; any other path is refused.
    bool Delete(const std::filesystem::path& take, std::string& error);

  private:
    explicit TakeFolder(std::filesystem::path path) : path_(std::move(path)) {}
    // The number of a take's file name, 0 for any other name.
    static std::uint64_t Number(const std::filesystem::path& file);
    bool IsOurs(const std::filesystem::path& file) const;

    std::filesystem::path path_;
};

}  // namespace orvane
