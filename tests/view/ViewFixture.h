// A lesson running in the simulated host, for the view's scenarios: the test course of
// tests/data/scenarios/course (the example lesson: Anna with two sentences, then Ben; a 9 s
// clip; every main button; a button cursor) on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SimHost.h"
#include "tool/Module.h"

namespace orvane::viewtest {

inline std::string CourseDir() {
    return ORVANE_SOURCE_DIR "/tests/data/scenarios/course/";
}

// The module values are one set per process: each test starts from a clean set, before the
// tool component (which makes the button registry) is created.
struct CleanModule {
    CleanModule() { Module() = ModuleState{}; }
};

class ViewTest : public ::testing::Test {
  protected:
    CleanModule clean_;
    SimHost host;
    std::filesystem::path temp_;

    ViewTest() {
        std::random_device random;
        temp_ = std::filesystem::temp_directory_path() /
                ("orvane-view-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(temp_);
        SimManager& m = *host.manager;
        m.UseCourseFolder(CourseDir(), "example");
        m.SetToolFolder(temp_.string() + "/");
    }
    ~ViewTest() override {
        host.tool.reset();
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }

    // Init, Startup (which shows the lesson); the clock then stands at `t0`.
    void Open() {
        ASSERT_TRUE(host.Init());
        host.Startup();
        ASSERT_EQ(Turns().size(), 2u) << "the example lesson has two turns";
        t0 = host.platform().Now();
    }

    frmOrvane& View() { return host.view(); }
    SimButtonBar& Bar(const std::string& name = "frmPavo") { return *host.controls.Bar(name); }
    SimRichText& Text(const std::string& name = "rtfText") { return *host.controls.RichText(name); }
    SimSlider& Slider() { return *host.controls.Slider(); }
    SimVideo& Video() { return *host.controls.Video("movQelMovie"); }
    SimSpeechRecorder& Recorder() { return *host.controls.Recorder(); }
    SimRecorderPanel& Panel() { return *host.controls.Panel(); }
    SimPlatform& Clock() { return host.platform(); }
    const std::vector<SpeakerRecord>& Turns() { return Module().SpeakerTable; }

    std::int16_t State(const std::string& button) { return Bar().GetButtonState(button); }
    // A press as the learner makes it (refused on a disabled button).
    void Press(const std::string& button) {
        Bar().Press(button);
        Clock().PumpEvents();
    }
    // The press handler itself, whatever the button's state.
    void Handle(const std::string& button) { View().frmPavo_ButtonPress(button, "0"); }
    // Lets the clock run until `ms` after the lesson was shown.
    void AdvanceTo(std::int64_t ms) {
        std::int64_t target = t0 + ms;
        if (target > Clock().Now()) Clock().Advance(target - Clock().Now());
    }
    std::vector<SimRichText::Range> Highlights(const std::string& name = "rtfText") {
        return Text(name).Highlights();
    }
    SimRichText::Range TurnRange(std::size_t turn) {
        return {Turns()[turn].HilightStart, Turns()[turn].HilightEnd};
    }
    // Play, Stop, Back, Forward.
    std::vector<int> Transport() {
        return {State("btnVideoPlay"), State("btnVideoStop"), State("btnVideoRew"),
                State("btnVideoFwd")};
    }
    std::size_t Count(const std::string& control, const std::string& op) {
        return host.log().Calls(control, op).size();
    }

    std::int64_t t0 = 0;
};

}  // namespace orvane::viewtest
