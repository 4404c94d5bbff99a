// An in-memory host: the manager object a host hands to IToolTalk_Init, with its settings,
// lesson script and folders, recording every call made on it in order.
//
// Settings keys are matched without regard to letter case (ASCII); Item of an absent key
// throws ToolError. LoadSettingsText reads the course's settings file: one "Key = Value" a
// line, split at the first '='; blank lines, lines starting with '#' or ';' (after blanks) and
// lines without '=' or with an empty key are skipped; key and value are trimmed of blanks and
// otherwise kept as written (quotes stay); a later line for the same key replaces the value.
//
// Folders: by default a fresh course folder made under the system's temp folder for this
// manager, with bitmaps/, audio/, support/, video/ and (GetToolFolder) tools/<id>/<name>/
// inside it, each passed with its trailing '/'. The folder is removed with the manager.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SimLog.h"
#include "host/ToolManager.h"

namespace orvane {

class SimSettings : public SettingsCollection {
  public:
    std::int32_t Count() const override { return std::int32_t(items_.size()); }
    std::string Item(const std::string& key) const override;
    bool Has(const std::string& key) const;
    void Set(const std::string& key, const std::string& value);
    void Remove(const std::string& key);
    void Clear() { items_.clear(); }
    // Every key as first written, with its value, in key order (lower case).
    std::vector<std::pair<std::string, std::string>> Items() const;
    // Every key Item was asked for, present or not, as the caller wrote it.
    const std::set<std::string>& Asked() const { return asked_; }

  private:
    mutable std::set<std::string> asked_;
    std::map<std::string, std::pair<std::string, std::string>> items_;  // lower key -> (key, value)
};

class SimScript : public LessonScriptCollection {
  public:
    explicit SimScript(std::vector<std::string> lines = {}) : lines_(std::move(lines)) {}
    std::int32_t Count() const override { return std::int32_t(lines_.size()); }
    std::string Item(std::int32_t index) const override;
    std::string_view ItemView(std::int32_t index, std::string& buffer) const override;
    std::vector<std::string>& Lines() { return lines_; }

  private:
    const std::string& Line(std::int32_t index) const;
    std::vector<std::string> lines_;
};

// A host object without the manager interface (or any other), for refusal tests.
class SimPlainHostObject : public HostObject {};

class SimManager : public ToolManager {
  public:
    struct Call {
        std::int64_t t = 0;  // the attached log's virtual time, 0 without one
        std::string op;
        std::vector<std::string> args;
    };
    struct Report {
        std::int32_t code;
        std::string text;
    };
    struct ResourceState {
        std::string name;
        std::int32_t state;
        std::optional<std::string> file;
    };

    SimManager();
    ~SimManager() override;
    SimManager(const SimManager&) = delete;
    SimManager& operator=(const SimManager&) = delete;

    // ---- Settings and script.
    void SetSetting(const std::string& key, const std::string& value) {
        settings_->Set(key, value);
    }
    void RemoveSetting(const std::string& key) { settings_->Remove(key); }
    void ClearSettings() { settings_->Clear(); }
    void LoadSettingsText(const std::string& text);
    // Reads a settings file into the settings; false when it cannot be read (or is no regular
    // file, or is larger than kMaxTextFileBytes).
    bool LoadSettingsFile(const std::string& path);
    SimSettings& Settings() { return *settings_; }
    void SetScript(std::vector<std::string> lines) { script_->Lines() = std::move(lines); }
    SimScript& Script() { return *script_; }
    // Hand out another object from GetSettings / GetLessonScript (null: the usual ones).
    void SetSettingsObject(HostObjectPtr object) { settingsObject_ = std::move(object); }
    void SetScriptObject(HostObjectPtr object) { scriptObject_ = std::move(object); }

    // ---- A course on disk, laid out as a course folder: settings.ini, lessons/*.txt and the
    // folders bitmaps/, audio/, support/ and video/.
    // Reads root's settings.ini into the settings (as LoadSettingsFile) and hands out the four
    // folders as root, a '/' when root lacks one, and the folder's name with its trailing '/'.
    // A folder that does not exist is handed out all the same, as a host would: the tool then
    // reports the files it cannot find. With a lesson name, the script becomes
    // lessons/<lesson>.txt read as a host reads it (UTF-8 or Windows-1252, any line ending).
    // False when settings.ini or the lesson cannot be read; the folders are set either way.
    bool UseCourseFolder(const std::string& root, const std::string& lesson = {});

    // ---- Folders (each should end in a separator; given as is).
    std::string CourseFolder() const { return root_; }
    void SetBitmapFolder(const std::string& f) { bitmap_ = f; }
    void SetAudioFolder(const std::string& f) { audio_ = f; }
    void SetSupportFolder(const std::string& f) { support_ = f; }
    void SetVideoFolder(const std::string& f) { video_ = f; }
    // All five at once (the tool folder as SetToolFolder).
    void SetFolders(const std::string& bitmap, const std::string& audio, const std::string& support,
                    const std::string& video, const std::string& tool) {
        bitmap_ = bitmap;
        audio_ = audio;
        support_ = support;
        video_ = video;
        tool_ = tool;
    }
    // Fixes what GetToolFolder returns (empty: the default under the course folder).
    void SetToolFolder(const std::string& f) { tool_ = f; }
    // GetToolFolder answers empty: a host that has no private folder for the tool.
    void SetNoToolFolder() { noToolFolder_ = true; }
    std::string BitmapFolder() const { return bitmap_; }
    std::string AudioFolder() const { return audio_; }
    std::string SupportFolder() const { return support_; }
    std::string VideoFolder() const { return video_; }

    // ---- What the tool did.
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> Calls(const std::string& op) const;
    const std::vector<Report>& Reports() const { return reports_; }
    const std::vector<ResourceState>& ResourceStates() const { return resources_; }
    const std::vector<std::string>& NavigationNotices() const { return navigation_; }
    const std::vector<std::string>& ToolbarNotices() const { return toolbar_; }
    int ShutdownCount() const { return shutdowns_; }
    void ClearCalls();
    // Also writes every call to a control set's log (control "Manager") and stamps the calls
    // with its clock.
    void AttachLog(SimLog* log) { log_ = log; }

    // ---- Failures: the next `times` calls of op (a ToolManager member name) throw ToolError;
    // times < 0 means every call. FailCall(op, 0) clears it.
    void FailCall(const std::string& op, int times = -1);

    // ---- ToolManager.
    void ToolShutdown(IToolTalk& tool) override;
    void ReportStatus(IToolTalk& tool, std::int32_t code, const std::string& text) override;
    void SetResourceState(const std::string& buttonName, std::int32_t state,
                          const std::optional<std::string>& file) override;
    HostObjectPtr GetSettings(IToolTalk& tool) override;
    HostObjectPtr GetLessonScript(IToolTalk& tool) override;
    void NotifyNavigation(IToolTalk& tool, const std::string& buttonName) override;
    void NotifyToolbar(IToolTalk& tool, const std::string& buttonName) override;
    std::string GetBitmapFolder(IToolTalk& tool) override;
    std::string GetAudioFolder(IToolTalk& tool) override;
    std::string GetSupportFolder(IToolTalk& tool) override;
    std::string GetVideoFolder(IToolTalk& tool) override;
    std::string GetToolFolder(const std::string& toolId, const std::string& folderName) override;
    // Kept apart from Calls(), so that the scenario's host calls stay what they were.
    void TakeRecorded(IToolTalk& tool, std::int32_t turn, const std::string& wavPath) override {
        (void)tool;
        takes_.emplace_back(turn, wavPath);
    }
    const std::vector<std::pair<std::int32_t, std::string>>& Takes() const { return takes_; }
    // The learner's places as the tool told them (turn, played), apart from Calls() as takes.
    void TurnReached(IToolTalk& tool, std::int32_t turn, bool played) override {
        (void)tool;
        places_.emplace_back(turn, played);
    }
    const std::vector<std::pair<std::int32_t, bool>>& Places() const { return places_; }
    // The turns heard to their end, in order.
    void TurnPlayed(IToolTalk& tool, std::int32_t turn) override {
        (void)tool;
        played_.push_back(turn);
    }
    const std::vector<std::int32_t>& Played() const { return played_; }
    // What ResumeTurn answers (-1 until set).
    void SetResumeTurn(std::int32_t turn) { resumeTurn_ = turn; }
    std::int32_t ResumeTurn(IToolTalk& tool, std::int32_t turns) override {
        (void)tool;
        resumeAsked_.push_back(turns);
        return resumeTurn_;
    }
    // The turn counts ResumeTurn was asked with.
    const std::vector<std::int32_t>& ResumeAsked() const { return resumeAsked_; }

  private:
    void Record(const std::string& op, std::vector<std::string> args);

    std::shared_ptr<SimSettings> settings_ = std::make_shared<SimSettings>();
    std::shared_ptr<SimScript> script_ = std::make_shared<SimScript>();
    HostObjectPtr settingsObject_, scriptObject_;
    std::string root_, bitmap_, audio_, support_, video_, tool_;
    bool noToolFolder_ = false;
    std::vector<Call> calls_;
    std::vector<Report> reports_;
    std::vector<ResourceState> resources_;
    std::vector<std::string> navigation_, toolbar_;
    std::vector<std::pair<std::int32_t, std::string>> takes_;
    std::vector<std::pair<std::int32_t, bool>> places_;
    std::vector<std::int32_t> played_;
    std::int32_t resumeTurn_ = -1;
    std::vector<std::int32_t> resumeAsked_;
    int shutdowns_ = 0;
    std::map<std::string, int> failing_;
    SimLog* log_ = nullptr;
};

}  // namespace orvane
