// The author's loop of one sentence through IToolAuthor: what plays when, the new times put
// into the lesson, and what ends the loop.
#include "AreaFixture.h"

namespace orvane::view_areas {
namespace {

// Loops a single sentence through the author interface and reads the result from the simulated
// host's call log and the lesson tables. Each test marks the log's size, acts, advances the
// virtual clock and then lists the clip plays made since the mark. SetUp has to open the lesson
// first, because the sentence indexes and the tool object come from it.
class AuthorLoopTest : public ViewAreaTest {
  protected:
    void SetUp() override {
        ViewAreaTest::SetUp();
        Open();
        // The second cast goes sideways at run time, from the talk interface to the author one; it
        // gives null if the tool doesn't implement it, which the next assertion catches.
        author =
            std::dynamic_pointer_cast<IToolAuthor>(std::static_pointer_cast<IToolTalk>(host.tool));
        ASSERT_TRUE(author);
    }
    // Each entry reads "time start-end", such as "5000 2.49-3.43", so one comparison checks both
    // when a play began and its range.
    std::vector<std::string> Plays(std::size_t mark) {
        std::vector<std::string> out;
        for (const SimCall& c : Since(mark, "movQelMovie", "PlayRange"))
            out.push_back(std::to_string(c.t) + " " + c.args[0] + "-" + c.args[1]);
        return out;
    }
    std::shared_ptr<IToolAuthor> author;
};

constexpr std::int32_t kGap = IToolAuthor::kLoopGapMs;

TEST_F(AuthorLoopTest, PlaysTheSentenceAsAClickDoesAgainAfterEachPause) {
    // Sentence 1, "How are you today?", 2.49-3.43 s: 940 ms a play.
    ASSERT_EQ(author->IToolAuthor_SentenceCount(), 6);
    const std::int64_t t0 = platform().Now();
    // Taken before the loop starts, since the first play is logged at t0 itself.
    const std::size_t mark = log().Size();
    ASSERT_TRUE(author->IToolAuthor_LoopSentence(1));
    const auto link = TranscriptLink(1);
    EXPECT_TRUE(Highlighted(text(), link.start, link.end));
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    EXPECT_EQ(author->IToolAuthor_LoopedSentence(), 1);
    platform().Advance(940 + kGap / 2);
    EXPECT_EQ(author->IToolAuthor_LoopedSentence(), 1) << "in the pause";
    EXPECT_FALSE(view().Playback().SentencePlaying);
    // Together with the earlier advance this makes three plays and two and a half pauses, so the
    // clock stands before a fourth play is due.
    platform().Advance(2 * (940 + kGap));
    const std::string t = std::to_string(t0);
    EXPECT_EQ(Plays(mark), (std::vector<std::string>{
                               t + " 2.49-3.43", std::to_string(t0 + 940 + kGap) + " 2.49-3.43",
                               std::to_string(t0 + 2 * (940 + kGap)) + " 2.49-3.43"}));
    ASSERT_TRUE(author->IToolAuthor_LoopSentence(-1));
    EXPECT_EQ(author->IToolAuthor_LoopedSentence(), -1);
    EXPECT_FALSE(movie().Playing());
    const std::size_t after = log().Size();
    platform().Advance(5000);
    EXPECT_TRUE(Plays(after).empty());
}

TEST_F(AuthorLoopTest, NewTimesPlayAtOnceAndMoveTheTurn) {
    ASSERT_TRUE(author->IToolAuthor_LoopSentence(0));
    platform().Advance(300);
    // Marked 300 ms into the first play, so the one play found is the restart with the new times.
    const std::size_t mark = log().Size();
    const std::int64_t t0 = platform().Now();
    ASSERT_TRUE(author->IToolAuthor_SetSentenceTimes(0, 0.95, 1.8));
    EXPECT_EQ(Plays(mark), (std::vector<std::string>{std::to_string(t0) + " 0.95-1.8"}));
    double start = 0, end = 0;
    ASSERT_TRUE(author->IToolAuthor_SentenceTimes(0, start, end));
    EXPECT_EQ(start, 0.95);
    EXPECT_EQ(Module().SpeakerTable[0].AVStart, 0.95);
    EXPECT_EQ(Module().SpeakerTable[0].AVEnd, 3.43) << "the turn ends with its last sentence";
    auto signals = Since(mark, "movQelMovie", "SetSignals");
    ASSERT_EQ(signals.size(), 1u);
    // A prefix test: the signals begin with the turn starts, the moved 0.95 and then turn 1's
    // unchanged 4.22.
    EXPECT_EQ(signals[0].args[0].rfind("0.95,4.22,", 0), 0u) << signals[0].args[0];
    // The turn's end follows its last sentence; Play then plays from the new start.
    ASSERT_TRUE(author->IToolAuthor_SetSentenceTimes(1, 2.49, 3.6));
    EXPECT_EQ(Module().SpeakerTable[0].AVEnd, 3.6);
    ASSERT_TRUE(author->IToolAuthor_LoopSentence(-1));
    const std::size_t play = log().Size();
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    ASSERT_FALSE(Plays(play).empty());
    EXPECT_NE(Plays(play).back().find(" 0.95-"), std::string::npos) << Plays(play).back();
}

TEST_F(AuthorLoopTest, ALearnersOtherPlayEndsTheLoop) {
    ASSERT_TRUE(author->IToolAuthor_LoopSentence(1));
    platform().Advance(200);
    ASSERT_TRUE(text().ClickLink(3));
    platform().Advance(3000);
    EXPECT_EQ(author->IToolAuthor_LoopedSentence(), -1);
    // Marked after the clicked sentence has had its time, so that its own play isn't counted.
    const std::size_t mark = log().Size();
    platform().Advance(5000);
    EXPECT_TRUE(Plays(mark).empty());

    // Play pressed in the pause ends it too.
    ASSERT_TRUE(author->IToolAuthor_LoopSentence(1));
    platform().Advance(940 + 100);
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    const std::size_t pressed = log().Size();
    // The pause was already 100 ms old, so this passes the moment when the loop's next play was
    // due.
    platform().Advance(kGap);
    for (const std::string& p : Plays(pressed)) EXPECT_EQ(p.find(" 2.49-3.43"), std::string::npos);
}

TEST_F(AuthorLoopTest, RefusesWhatIsNoSentenceOrNoSpan) {
    EXPECT_FALSE(author->IToolAuthor_LoopSentence(6));
    EXPECT_FALSE(author->IToolAuthor_SetSentenceTimes(6, 1, 2));
    EXPECT_FALSE(author->IToolAuthor_SetSentenceTimes(0, 2, 1));
    EXPECT_FALSE(author->IToolAuthor_SetSentenceTimes(0, -0.5, 1));
    // NaN compares false with everything, so a plain "end before start" check would not catch it.
    EXPECT_FALSE(author->IToolAuthor_SetSentenceTimes(0, std::nan(""), 1));
    double start = 0, end = 0;
    EXPECT_FALSE(author->IToolAuthor_SentenceTimes(-1, start, end));
    // The refused calls left the first sentence's start as it was.
    EXPECT_EQ(Module().SentenceTable[0].AVStart, 1.0);
    host.tool->IToolTalk_Shutdown();
    EXPECT_FALSE(author->IToolAuthor_LoopSentence(0));
}

}  // namespace
}  // namespace orvane::view_areas
