// A lesson load tells the platform how far it is as it goes, and the platform may run events
// there: the learner's input then does nothing, the host's Startup and Show do nothing, and a
// Shutdown stops the load, whatever stage it has reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ViewFixture.h"
#include "lesson/LoadTicker.h"

namespace orvane::viewtest {
namespace {

constexpr std::int32_t kTurns = 3000;  // two sentences each: several reports a stage

class LoadEventsTest : public ViewTest {
  protected:
    LoadEventsTest() {
        std::filesystem::create_directories(temp_ / "video");
        std::ofstream(temp_ / "video" / "long.webm") << "";
        std::ofstream(temp_ / "video" / "long.webm.length") << 4 * kTurns + 3 << "\n";
        std::vector<std::string> script{"VIDEO long.webm"};
        for (std::int32_t k = 0; k < kTurns; ++k) {
            for (int s = 0; s < 2; ++s) {
                const std::int32_t at = 1 + 4 * k + 2 * s;
                script.push_back(k % 2 ? "ACTOR Ben" : "ACTOR Anna");
                script.push_back("TEXT Line " + std::to_string(k) + "." + std::to_string(s));
                script.push_back("AVSTART " + std::to_string(at));
                script.push_back("AVEND " + std::to_string(at + 1));
            }
        }
        host.manager->SetScript(script);
        host.manager->SetVideoFolder((temp_ / "video").string() + "/");
        host.log().SetEnabled(false);
    }

    // Runs `during` once, at the first report of `stage`.
    void During(LoadStage stage, std::function<void()> during) {
        host.platform().SetLoadProgressHook(
            [this, stage, during = std::move(during), done = false](LoadStage now, double) mutable {
                reports_.push_back(now);
                if (now != stage || done) return;
                done = true;
                during();
            });
    }

    std::vector<LoadStage> reports_;
};

TEST_F(LoadEventsTest, ReportsRiseThroughEveryStageToDone) {
    std::vector<std::pair<LoadStage, double>> reports;
    host.platform().SetLoadProgressHook(
        [&](LoadStage stage, double done) { reports.emplace_back(stage, done); });
    ASSERT_TRUE(host.Init());
    host.Startup();
    ASSERT_EQ(Turns().size(), std::size_t(kTurns));

    ASSERT_GT(reports.size(), 20u);
    EXPECT_EQ(reports.back(), std::make_pair(LoadStage::Done, 1.0));
    std::vector<LoadStage> stages;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (stages.empty() || stages.back() != reports[i].first) stages.push_back(reports[i].first);
        if (i == 0) continue;
        EXPECT_GE(reports[i].second, reports[i - 1].second) << "report " << i;
        EXPECT_LE(reports[i].second, 1.0);
    }
    EXPECT_EQ(stages,
              (std::vector<LoadStage>{LoadStage::Reading, LoadStage::Building, LoadStage::Locating,
                                      LoadStage::Paging, LoadStage::Done}));
    EXPECT_FALSE(View().Loading());
}

// The learner clicks a sentence, presses Play, moves the slider and See All while the
// transcript's links are already made; the host asks for Startup and Show again. None of it
// does anything: the lesson opens as a lesson without that input does.
TEST_F(LoadEventsTest, InputAndHostStartsDuringTheLoadDoNothing) {
    bool clicked = false;
    During(LoadStage::Paging, [&] {
        EXPECT_TRUE(View().Loading());
        clicked = Text().ClickLink(3);
        Bar().Press("btnVideoPlay");
        Bar().Press("btnSeeAll");
        Slider().LearnerSet(40);
        host.Startup();
        host.Show();
    });
    ASSERT_TRUE(host.Init());
    host.Startup();
    ASSERT_TRUE(clicked) << "the link was there to click";
    Clock().Advance(1000);

    EXPECT_EQ(Turns().size(), std::size_t(kTurns));
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_FALSE(View().Playback().SentencePlaying);
    EXPECT_FALSE(View().SeeAll().SeeAllActive);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_TRUE(Text().Highlights().empty());
    EXPECT_EQ(Text().FirstVisibleLine(), 0);
    // One load: its tables and pages once, not a second load's over the first.
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), LoadStage::Done), 1);
    EXPECT_FALSE(Module().PageTable.empty());
    EXPECT_TRUE(View().Window().Visible());
    // Once loaded, the same click plays.
    ASSERT_TRUE(Text().ClickLink(3));  // the second sentence of turn 1
    Clock().PumpEvents();
    EXPECT_EQ(View().Playback().CurrentTurn, 1);
}

TEST_F(LoadEventsTest, AShutdownDuringAnyStageStopsTheLoadAndUnloadsTheView) {
    for (LoadStage stage :
         {LoadStage::Reading, LoadStage::Building, LoadStage::Locating, LoadStage::Paging}) {
        SCOPED_TRACE(int(stage));
        Module() = ModuleState{};
        host.tool = std::make_shared<COrvane>(host.controls);
        reports_.clear();
        const int shutdowns = host.manager->ShutdownCount();
        During(stage, [&] {
            host.tool->IToolTalk_Hide();
            host.tool->IToolTalk_Shutdown();
        });
        ASSERT_TRUE(host.Init());
        EXPECT_NO_THROW(host.Startup());

        EXPECT_EQ(host.manager->ShutdownCount(), shutdowns + 1);
        EXPECT_FALSE(View().Loaded());
        EXPECT_FALSE(View().Loading());
        EXPECT_TRUE(Module().SentenceTable.empty());
        EXPECT_TRUE(Module().SpeakerTable.empty());
        EXPECT_TRUE(Module().PageTable.empty());
        ASSERT_FALSE(reports_.empty());
        EXPECT_EQ(reports_.back(), LoadStage::Done);
        // The stop came at the first report after the shutdown.
        EXPECT_EQ(std::count(reports_.begin(), reports_.end(), stage), 1);
        host.platform().SetLoadProgressHook(nullptr);
        host.tool.reset();
    }
}

}  // namespace
}  // namespace orvane::viewtest
