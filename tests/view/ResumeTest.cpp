// The learner's place: the host hears of every move of the current turn, with whether a play
// reached it, and the first start goes back to the turn the host names, as a slider move does.
#include "ViewFixture.h"

namespace orvane::viewtest {
namespace {

using Ranges = std::vector<SimRichText::Range>;
using Places = std::vector<std::pair<std::int32_t, bool>>;

TEST_F(ViewTest, TheFirstStartGoesBackToTheHostsTurnAsASliderMoveWould) {
    host.manager->SetResumeTurn(1);
    Open();
    Clock().Advance(100);  // the seek's signal comes from the event loop
    EXPECT_EQ(Slider().Value(), 2);
    EXPECT_EQ(View().Playback().CurrentTurn, 1);
    EXPECT_DOUBLE_EQ(Video().Position(), Turns()[1].AVStart);
    EXPECT_EQ(Highlights(), (Ranges{TurnRange(1)}));
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(Transport(), (std::vector<int>{0, 1, 0, 1})) << "Back on, Forward off at the end";
    EXPECT_EQ(host.manager->Places(), (Places{{1, false}}));
    EXPECT_EQ(host.manager->ResumeAsked(), (std::vector<std::int32_t>{2}));

    // Play goes on from there; a later show does not move the learner back.
    Press("btnVideoPlay");
    EXPECT_EQ(host.log().Calls("movQelMovie", "PlayRange").back().args.front(), "5.2");
    Handle("btnVideoStop");
    Slider().LearnerSet(0);
    host.tool->IToolTalk_Hide();
    host.Show();
    Clock().Advance(100);
    EXPECT_EQ(Slider().Value(), 0);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_EQ(host.manager->ResumeAsked().size(), 1u) << "asked at the first start only";
}

TEST_F(ViewTest, ATurnTheLessonDoesNotHaveStartsAtTheBeginning) {
    for (std::int32_t turn : {-1, -7, 2, 1000}) {
        SCOPED_TRACE(turn);
        CleanModule clean;
        SimHost other;
        other.manager->UseCourseFolder(CourseDir(), "example");
        other.manager->SetToolFolder(temp_.string() + "/");
        other.manager->SetResumeTurn(turn);
        ASSERT_TRUE(other.Start());
        other.platform().Advance(100);
        EXPECT_EQ(other.controls.Slider()->Value(), 0);
        EXPECT_EQ(other.view().Playback().CurrentTurn, -1);
        EXPECT_TRUE(other.log().Calls("movQelMovie", "Seek").empty());
        EXPECT_TRUE(other.manager->Places().empty());
    }
}

TEST_F(ViewTest, TheHostHearsEachPlaceAndWhetherAPlayReachedIt) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(9500);  // both turns play, then the clip runs out
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(host.manager->Places(), (Places{{0, true}, {1, true}, {-1, true}}));

    Slider().LearnerSet(1);  // a move, heard nothing
    Clock().Advance(100);
    Text().ClickLink(2);  // Ben's sentence plays
    Clock().PumpEvents();
    Handle("btnVideoStop");
    Slider().LearnerSet(0);
    EXPECT_EQ(host.manager->Places(),
              (Places{{0, true}, {1, true}, {-1, true}, {0, false}, {1, true}, {-1, false}}));

    // Leaving the lesson resets the view without telling a place.
    const std::size_t told = host.manager->Places().size();
    ASSERT_TRUE(Bar("frmPavoNavigation").Press("btnExit"));
    Clock().Advance(2000);
    EXPECT_EQ(host.manager->NavigationNotices(), (std::vector<std::string>{"btnExit"}));
    EXPECT_EQ(host.manager->Places().size(), told);
}

TEST_F(ViewTest, ATurnCountsAsPlayedOnlyOnceHeardToItsEnd) {
    Open();
    Press("btnVideoPlay");
    Clock().Advance(2500);  // inside the first turn
    Handle("btnVideoStop");
    EXPECT_TRUE(host.manager->Played().empty()) << "stopped at its first words";

    Press("btnVideoPlay");  // from the first turn again
    Clock().Advance(4200);  // the second turn has begun
    EXPECT_EQ(host.manager->Played(), (std::vector<std::int32_t>{0}));
    Clock().Advance(4000);  // the clip ran out
    EXPECT_EQ(host.manager->Played(), (std::vector<std::int32_t>{0, 1}));

    Text().ClickLink(2);  // Ben's sentence, heard to its end
    Clock().Advance(3000);
    Text().ClickLink(0);  // cut short by a move of the slider
    Clock().Advance(200);
    Slider().LearnerSet(2);
    Clock().Advance(500);
    EXPECT_EQ(host.manager->Played(), (std::vector<std::int32_t>{0, 1, 1}));
}

}  // namespace
}  // namespace orvane::viewtest
