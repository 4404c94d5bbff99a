/*
 * Plays the host for a tool: it hands out settings, a lesson script and folders, and remembers
 * what the tool did. The host calls defined here start with Record, which stores the call, copies
 * it to an attached log and may throw a planned failure. Reports, notices and counters are updated
 * after that, so a failed call is listed in Calls but leaves no report or notice. The constructor
 * makes a temporary course folder and the destructor removes it; UseCourseFolder points the four
 * media folders at a course on disk instead.
 */
#include "SimManager.h"

#include "course/CourseFolder.h"
#include "course/TextDecoding.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/Types.h"
#include "util/FileRead.h"
#include "util/Text.h"

namespace orvane {
namespace {

// A tool id as one folder name: nothing that climbs out of the tools folder.
std::string SafeName(const std::string& s) {
    std::string out;
    // Separators are replaced one by one, so a/b becomes a_b. The names . and .. contain no
    // separator and are caught below, where .. becomes _.. and an empty name becomes a lone
    // underscore.
    for (char c : s) out += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

}  // namespace

std::string SimSettings::Item(const std::string& key) const {
    // Noted before the lookup, so that a key which then throws is recorded too; Has leaves no such
    // trace.
    asked_.insert(key);
    auto it = items_.find(LowerAscii(key));
    if (it == items_.end()) throw ToolError("No setting " + key);
    return it->second.second;
}

bool SimSettings::Has(const std::string& key) const {
    return items_.count(LowerAscii(key)) != 0;
}

void SimSettings::Set(const std::string& key, const std::string& value) {
    auto& item = items_[LowerAscii(key)];
    // The first spelling wins: setting Volume to 1 and then VOLUME to 2 leaves one entry, Volume
    // with the value 2.
    if (item.first.empty()) item.first = key;
    item.second = value;
}

void SimSettings::Remove(const std::string& key) {
    items_.erase(LowerAscii(key));
}

std::vector<std::pair<std::string, std::string>> SimSettings::Items() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [lower, item] : items_) out.push_back(item);
    return out;
}

// Lines count from 1: with three lines, 1 to 3 are valid and 0 or 4 throws.
const std::string& SimScript::Line(std::int32_t index) const {
    if (index < 1 || index > Count())
        throw ToolError("No lesson script line " + std::to_string(index));
    return lines_[std::size_t(index - 1)];
}

std::string SimScript::Item(std::int32_t index) const {
    return Line(index);
}

// The view points into the stored line, so the caller's buffer stays unused; it is good only until
// the script's lines are changed.
std::string_view SimScript::ItemView(std::int32_t index, std::string&) const {
    return Line(index);
}

SimManager::SimManager() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = base + "/orvane-course-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer with a closing
    // zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) {
        root_ = std::string(buffer.data()) + "/";
        for (const char* sub : {"bitmaps", "audio", "support", "video"})
            std::filesystem::create_directory(root_ + sub, ec);
    }
    bitmap_ = root_ + "bitmaps/";
    audio_ = root_ + "audio/";
    support_ = root_ + "support/";
    video_ = root_ + "video/";
}

SimManager::~SimManager() {
    if (root_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);  // never follows links inside it
}

void SimManager::LoadSettingsText(const std::string& text) {
    // The same reading as a course's settings.ini gets from a host.
    for (const auto& [key, value] : ParseSettingsText(DecodeCourseText(text)))
        settings_->Set(key, value);
}

bool SimManager::LoadSettingsFile(const std::string& path) {
    std::string text;
    if (ReadCappedFile(path, kMaxTextFileBytes, text) != FileFault::None) return false;
    LoadSettingsText(text);
    return true;
}

bool SimManager::UseCourseFolder(const std::string& root, const std::string& lesson) {
    const std::string folder = root.empty() || root.back() == '/' ? root : root + "/";
    bitmap_ = folder + "bitmaps/";
    audio_ = folder + "audio/";
    support_ = folder + "support/";
    video_ = folder + "video/";
    bool read = LoadSettingsFile(folder + "settings.ini");
    if (lesson.empty()) return read;
    try {
        CourseLesson script;
        script.name = lesson;
        script.script = folder + "lessons/" + lesson + ".txt";
        // SetScript runs only once the lesson has been read, so on a CourseError the former script
        // stays, although the folders have already changed.
        SetScript(ReadLessonScript(script));
    } catch (const CourseError&) {
        return false;
    }
    return read;
}

std::vector<SimManager::Call> SimManager::Calls(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

// Takes, places, played turns, resume questions and planned failures are kept, as are the entries
// of an attached log.
void SimManager::ClearCalls() {
    calls_.clear();
    reports_.clear();
    resources_.clear();
    navigation_.clear();
    toolbar_.clear();
    shutdowns_ = 0;
}

void SimManager::FailCall(const std::string& op, int times) {
    if (times == 0)
        failing_.erase(op);
    else
        failing_[op] = times;
}

void SimManager::Record(const std::string& op, std::vector<std::string> args) {
    calls_.push_back({log_ ? log_->Now() : 0, op, args});
    if (log_) log_->Add("Manager", op, args);
    auto it = failing_.find(op);
    if (it == failing_.end()) return;
    // A count of 2 goes to 1 and throws, then reaches 0, is erased and throws again; the third
    // call passes. A negative count is left alone, so the call fails until FailCall clears it.
    if (it->second > 0 && --it->second == 0) failing_.erase(it);
    throw ToolError("The host failed " + op);
}

void SimManager::ToolShutdown(IToolTalk&) {
    Record("ToolShutdown", {});
    ++shutdowns_;
}

void SimManager::ReportStatus(IToolTalk&, std::int32_t code, const std::string& text) {
    Record("ReportStatus", {std::to_string(code), text});
    reports_.push_back({code, text});
}

void SimManager::SetResourceState(const std::string& buttonName, std::int32_t state,
                                  const std::optional<std::string>& file) {
    Record("SetResourceState",
           file ? std::vector<std::string>{buttonName, std::to_string(state), *file}
                : std::vector<std::string>{buttonName, std::to_string(state)});
    resources_.push_back({buttonName, state, file});
}

HostObjectPtr SimManager::GetSettings(IToolTalk&) {
    Record("GetSettings", {});
    // The settings object itself is handed out, not a snapshot, so a setting changed later shows
    // through a pointer the tool kept.
    return settingsObject_ ? settingsObject_ : settings_;
}

HostObjectPtr SimManager::GetLessonScript(IToolTalk&) {
    Record("GetLessonScript", {});
    return scriptObject_ ? scriptObject_ : script_;
}

void SimManager::NotifyNavigation(IToolTalk&, const std::string& buttonName) {
    Record("NotifyNavigation", {buttonName});
    navigation_.push_back(buttonName);
}

void SimManager::NotifyToolbar(IToolTalk&, const std::string& buttonName) {
    Record("NotifyToolbar", {buttonName});
    toolbar_.push_back(buttonName);
}

std::string SimManager::GetBitmapFolder(IToolTalk&) {
    Record("GetBitmapFolder", {});
    return bitmap_;
}
std::string SimManager::GetAudioFolder(IToolTalk&) {
    Record("GetAudioFolder", {});
    return audio_;
}
std::string SimManager::GetSupportFolder(IToolTalk&) {
    Record("GetSupportFolder", {});
    return support_;
}
std::string SimManager::GetVideoFolder(IToolTalk&) {
    Record("GetVideoFolder", {});
    return video_;
}

std::string SimManager::GetToolFolder(const std::string& toolId, const std::string& folderName) {
    Record("GetToolFolder", {toolId, folderName});
    if (noToolFolder_) return {};
    // A folder fixed by SetToolFolder comes first. Otherwise one is made on demand: the id a/b
    // with the name x gives tools/a_b/x/ under the course folder.
    if (!tool_.empty() || root_.empty()) return tool_;
    std::string folder = root_ + "tools/" + SafeName(toolId) + "/" + SafeName(folderName) + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace orvane
