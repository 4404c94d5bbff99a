/*
 * Keeps numbered copies of recordings in one private folder per turn. Open checks the names, then
 * makes or checks each folder level before it hands out a TakeFolder. The list of takes lives on
 * disk: Takes reads it afresh, and Add derives from it the next number and what to prune. Add and
 * MarkBest both write through CopyInto, while MarkBest and Delete first ask IsOurs whether the
 * path belongs here.
 */
#include "voice/Takes.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace orvane {
namespace {

namespace fs = std::filesystem;

bool ValidName(const std::string& name) {
    // The length 2 is needed: without it the string would end at the NUL and only '/' would be
    // refused.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// Makes `dir` a private folder of ours: made 0700 when missing; refused when it is a link or
// not a folder.
bool PrivateFolder(const fs::path& dir, std::string& error) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder is not taken for the folder.
    fs::file_status st = fs::symlink_status(dir, ec);
    if (st.type() == fs::file_type::not_found) {
        // create_directory returns false without an error when the folder has appeared meanwhile,
        // so only a set ec counts as failure.
        if (!fs::create_directory(dir, ec) && ec) {
            error = dir.string() + ": cannot be made (" + ec.message() + ")";
            return false;
        }
        st = fs::symlink_status(dir, ec);
    }
    if (st.type() == fs::file_type::symlink) {
        error = dir.string() + " is a symbolic link: takes are kept only in real folders";
        return false;
    }
    if (st.type() != fs::file_type::directory) {
        error = dir.string() + " is not a folder";
        return false;
    }
    if ((st.permissions() & fs::perms::all) != fs::perms::owner_all) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) {
            error = dir.string() + ": cannot be made private (" + ec.message() + ")";
            return false;
        }
    }
    return true;
}

std::string TakeName(std::uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "take-%06llu.wav", static_cast<unsigned long long>(number));
    return name;
}

// Copies to a new file beside `to` and renames it there, so that a take is whole or absent.
bool CopyInto(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // The leading dot and the .part ending keep a half-written copy out of Takes, because Number
    // gives 0 for it. The rename stays within one folder and replaces an existing file, which is
    // how a new best.wav takes the place of the old one.
    const fs::path part = to.parent_path() / ("." + to.filename().string() + ".part");
    fs::remove(part, ec);
    if (!fs::copy_file(from, part, fs::copy_options::none, ec)) {
        // The message is built before the clean-up, which overwrites ec.
        error = "the take could not be kept (" + ec.message() + ")";
        fs::remove(part, ec);
        return false;
    }
    fs::rename(part, to, ec);
    if (ec) {
        error = "the take could not be kept (" + ec.message() + ")";
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace

std::optional<TakeFolder> TakeFolder::Open(const fs::path& root, const std::string& course,
                                           const std::string& lesson, std::int32_t turn,
                                           std::string& error) {
    if (!ValidName(course) || !ValidName(lesson) || turn < 0) {
        error = "a take needs a course, a lesson and a turn (from 0); got \"" + course + "\", \"" +
                lesson + "\", " + std::to_string(turn);
        return std::nullopt;
    }
    std::error_code ec;
    // The error is not checked here: if the parent is still missing, PrivateFolder fails to make
    // root and reports that.
    fs::create_directories(root.parent_path(), ec);
    fs::path dir = root;
    if (!PrivateFolder(dir, error)) return std::nullopt;
    for (const std::string& level : {course, lesson, std::to_string(turn)}) {
        dir /= level;
        if (!PrivateFolder(dir, error)) return std::nullopt;
    }
    return TakeFolder(dir);
}

std::uint64_t TakeFolder::Number(const fs::path& file) {
    const std::string name = file.filename().string();
    // Five characters of prefix, six digits and four of suffix make 15, so take-000042.wav gives
    // 42. take-000000.wav gives 0 and so does not count as a take.
    if (name.size() != 15 || name.rfind("take-", 0) != 0 || name.substr(11) != ".wav") return 0;
    std::uint64_t n = 0;
    for (char c : name.substr(5, 6)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + std::uint64_t(c - '0');
    }
    return n;
}

bool TakeFolder::IsOurs(const fs::path& file) const {
    // The parent is compared as written, without resolving it, so another spelling of the same
    // folder is refused.
    return file.parent_path() == path_ && (Number(file) != 0 || file.filename() == "best.wav");
}

std::vector<fs::path> TakeFolder::Takes() const {
    std::vector<fs::path> takes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_, ec)) {
        if (Number(entry.path()) != 0 && entry.symlink_status(ec).type() == fs::file_type::regular)
            takes.push_back(entry.path());
    }
    std::sort(takes.begin(), takes.end(),
              [](const fs::path& a, const fs::path& b) { return Number(a) > Number(b); });
    return takes;
}

std::optional<fs::path> TakeFolder::Best() const {
    std::error_code ec;
    const fs::path best = path_ / "best.wav";
    if (fs::symlink_status(best, ec).type() == fs::file_type::regular) return best;
    return std::nullopt;
}

std::optional<fs::path> TakeFolder::Add(const fs::path& recording, std::string& error) {
    std::error_code ec;
    if (fs::symlink_status(recording, ec).type() != fs::file_type::regular) {
        error = recording.string() + " is not a finished recording";
        return std::nullopt;
    }
    std::vector<fs::path> takes = Takes();
    // Counts on from the highest number, not from how many takes there are: after 3, 4 and 5 comes
    // 6. The limit below keeps names at the six digits that Number accepts.
    const std::uint64_t next = takes.empty() ? 1 : Number(takes.front()) + 1;
    if (next > 999999) {
        error = "this turn has no take numbers left";
        return std::nullopt;
    }
    const fs::path take = path_ / TakeName(next);
    if (!CopyInto(recording, take, error)) return std::nullopt;
    takes.insert(takes.begin(), take);
    // Older takes go only after the new copy has succeeded. With six in the list, index 5, the
    // oldest, is removed; one that cannot be removed is tried again by the next Add.
    for (std::size_t i = kKept; i < takes.size(); ++i) fs::remove(takes[i], ec);
    return take;
}

bool TakeFolder::MarkBest(const fs::path& take, std::string& error) {
    std::error_code ec;
    // IsOurs accepts best.wav too, so the number check is what stops it from being copied onto
    // itself. As the best is a full copy, it stays when its take is pruned or deleted.
    if (!IsOurs(take) || Number(take) == 0 ||
        fs::symlink_status(take, ec).type() != fs::file_type::regular) {
        error = take.string() + " is not a take of this turn";
        return false;
    }
    return CopyInto(take, path_ / "best.wav", error);
}

bool TakeFolder::Delete(const fs::path& take, std::string& error) {
    std::error_code ec;
    if (!IsOurs(take)) {
        error = take.string() + " is not a take of this turn";
        return false;
    }
    // remove returns false without an error when nothing was there, which gets its own message.
    if (!fs::remove(take, ec)) {
        error = take.string() + (ec ? ": " + ec.message() : ": no such take");
        return false;
    }
    return true;
}

}  // namespace orvane
