// A running lesson for the view tests: the sample course's settings and folders, the greetings
// lesson (five turns, six sentences), shown on the simulated controls with the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHost.h"
#include "tool/Module.h"

namespace orvane::view_areas {

inline const std::string kCourse = ORVANE_SOURCE_DIR "/samples/course/";

class ViewAreaTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(host.manager->UseCourseFolder(kCourse, "01-greetings")); }

    // Init, Startup and Show, as the host does.
    void Open() {
        ASSERT_TRUE(host.Init());
        host.Startup();
        host.Show();
        ASSERT_EQ(Module().SentenceTable.size(), 6u);
        ASSERT_EQ(Module().SpeakerTable.size(), 5u);
    }

    frmOrvane& view() { return host.view(); }
    SimPlatform& platform() { return host.platform(); }
    SimLog& log() { return host.log(); }
    SimRichText& text() { return *host.controls.RichText("rtfText"); }
    SimRichText& box(int i) {
        return *host.controls.RichText("rtfTextBox(" + std::to_string(i) + ")");
    }
    SimVideo& movie() { return *host.controls.Video("movQelMovie"); }
    SimVideo& sound() { return *host.controls.Video("QelMovie"); }
    SimButtonBar& bar(const std::string& name) { return *host.controls.Bar(name); }
    SimSpeechRecorder& recorder() { return *host.controls.Recorder(); }
    SimRecorderPanel& panel() { return *host.controls.Panel(); }
    std::int16_t State(const std::string& barName, const std::string& button) {
        return bar(barName).GetButtonState(button);
    }

    // Calls of a control (and op) made since the mark.
    std::vector<SimCall> Since(std::size_t mark, const std::string& control,
                               const std::string& op = "") {
        std::vector<SimCall> out;
        for (const SimCall& c : log().Since(mark)) {
            if (c.control == control && (op.empty() || c.op == op)) out.push_back(c);
        }
        return out;
    }

    // The link range of a sentence in the transcript.
    SimRichText::Link TranscriptLink(std::int32_t userId) {
        for (const auto& l : text().Links()) {
            if (l.userId == userId) return l;
        }
        ADD_FAILURE() << "no transcript link " << userId;
        return {};
    }

    bool Highlighted(SimRichText& rt, std::int32_t start, std::int32_t end) {
        for (const auto& r : rt.Highlights()) {
            if (r.start == start && r.end == end) return true;
        }
        return false;
    }

    // Plays from the start until the given turn is current.
    void PlayUntilTurn(std::int32_t turn) {
        ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
        const double at = Module().SpeakerTable[std::size_t(turn)].AVStart;
        platform().Advance(std::int64_t(at * 1000) + 50);
        ASSERT_EQ(view().Playback().VideoState, VideoPlaying);
        ASSERT_EQ(view().Playback().CurrentTurn, turn);
    }

    SimHost host;
};

}  // namespace orvane::view_areas
