// A host that only listens: a manager that keeps the reports and resource requests, a tool
// object to report for, and a script collection over a list of lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/IToolTalk.h"
#include "host/ToolManager.h"

namespace orvane::testing {

// Holds its own copy of the lines, so the list a test passes in may go away afterwards.
class FakeScript : public LessonScriptCollection {
  public:
    explicit FakeScript(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::int32_t Count() const override { return std::int32_t(lines_.size()); }
    std::string Item(std::int32_t index) const override {
        // Items count from 1: Item(1) is lines_[0]. Index 0 turns into a huge size_t, so at()
        // throws instead of returning a wrong line.
        return lines_.at(std::size_t(index - 1));
    }

  private:
    std::vector<std::string> lines_;
};

// The defaulted comparison lets a test check a whole list of reports with one EXPECT_EQ.
struct Report {
    std::int32_t code;
    std::string text;
    bool operator==(const Report&) const = default;
};
struct Resource {
    std::string name;
    std::int32_t state;
    // Optional, so a request without a file stays distinct from one with an empty file name.
    std::optional<std::string> file;
    bool operator==(const Resource&) const = default;
};

// Both lists grow in call order and nothing here clears them, so a manager used for two loads
// holds the reports of both.
class ListeningManager : public ToolManager {
  public:
    std::vector<Report> reports;
    std::vector<Resource> resources;
    void ReportStatus(IToolTalk&, std::int32_t code, const std::string& text) override {
        // The tool that reports is not kept, so reports from two tools cannot be told apart.
        reports.push_back({code, text});
    }
    void SetResourceState(const std::string& name, std::int32_t state,
                          const std::optional<std::string>& file) override {
        resources.push_back({name, state, file});
    }
    void ToolShutdown(IToolTalk&) override {}
    HostObjectPtr GetSettings(IToolTalk&) override { return nullptr; }
    // No script can be reached through this manager; a test has to hand over its FakeScript
    // directly.
    HostObjectPtr GetLessonScript(IToolTalk&) override { return nullptr; }
    void NotifyNavigation(IToolTalk&, const std::string&) override {}
    void NotifyToolbar(IToolTalk&, const std::string&) override {}
    std::string GetBitmapFolder(IToolTalk&) override { return {}; }
    std::string GetAudioFolder(IToolTalk&) override { return {}; }
    std::string GetSupportFolder(IToolTalk&) override { return {}; }
    std::string GetVideoFolder(IToolTalk&) override { return {}; }
    std::string GetToolFolder(const std::string&, const std::string&) override { return {}; }
};

// Exists to fill the IToolTalk& parameter that ReportStatus requires. It has no state: a position
// or enabled flag that is set is forgotten, and the getters go on answering 0 or false.
class SilentTool : public IToolTalk {
  public:
    std::string IToolTalk_ID() const override { return "test"; }
    bool IToolTalk_Init(HostObjectPtr, const std::string&, std::uint32_t) override { return true; }
    void IToolTalk_Startup() override {}
    void IToolTalk_Shutdown() override {}
    void IToolTalk_Move(float, const MoveValue&, const MoveValue&, const MoveValue&) override {}
    float IToolTalk_Left() const override { return 0; }
    float IToolTalk_Top() const override { return 0; }
    float IToolTalk_Width() const override { return 0; }
    float IToolTalk_Height() const override { return 0; }
    void IToolTalk_SetLeft(float) override {}
    void IToolTalk_SetTop(float) override {}
    void IToolTalk_SetWidth(float) override {}
    void IToolTalk_SetHeight(float) override {}
    void IToolTalk_Show() override {}
    void IToolTalk_Hide() override {}
    bool IToolTalk_NavEnabled(const std::string&) const override { return false; }
    void IToolTalk_SetNavEnabled(const std::string&, bool) override {}
    bool IToolTalk_ToolbarEnabled(const std::string&) const override { return false; }
    void IToolTalk_SetToolbarEnabled(const std::string&, bool) override {}
};

}  // namespace orvane::testing
