// The view at another size: the layout scales as a whole to fit its window (aspect kept,
// centred), and the transcript's stored lines follow the text as it is laid out again.
#include "ViewFixture.h"

namespace orvane::viewtest {
namespace {

class RelayoutTest : public ViewTest {
  protected:
    // The host sizes the view's window, in pixels of the simulated screen (15 twips each).
    void SizeWindow(double width, double height) {
        host.tool->IToolTalk_Move(0, 0.0, width * 15, height * 15);
    }
};

TEST_F(RelayoutTest, TheLayoutScalesToFitTheWindowCentredAndBack) {
    Open();
    // The test course lays the view out at 640 x 480.
    struct Case {
        double width, height, scale, originX, originY;
    };
    const Case cases[] = {
        {320, 240, 0.5, 0, 0},                                 // smaller, same aspect
        {1280, 480, 1.0, 320, 0},                              // wider: bars left and right
        {960, 960, 1.5, 0, 120},                               // taller: bars above and below
        {641, 481, 641.0 / 640, 0, 0}, {640, 480, 1.0, 0, 0},  // the size of the layout again
    };
    for (const Case& c : cases) {
        SizeWindow(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(Clock().ViewScale(), c.scale);
        EXPECT_DOUBLE_EQ(Clock().ViewOriginX(), c.originX);
        EXPECT_DOUBLE_EQ(Clock().ViewOriginY(), c.originY);
        // The layout's own values never change with the scale.
        EXPECT_FLOAT_EQ(Bar().Width(), 640);
        EXPECT_FLOAT_EQ(Text().Width(), 290 * 15);
    }
    // A window without a size leaves the scale as it is drawn at the layout's size.
    SizeWindow(0, 0);
    EXPECT_DOUBLE_EQ(Clock().ViewScale(), 1.0);
}

TEST_F(RelayoutTest, TheTurnsLinesAreThoseOfTheTextAsLaidOutAgain) {
    Open();
    SimRichText& text = Text();
    // Narrower, the transcript wraps its sentences: the lines stored at load are stale until the
    // view lays itself out again.
    text.SetWidth(60 * 15);
    auto lineOf = [&](std::int32_t cp) {
        text.SetCaretPosition(cp);
        return text.CaretLine();
    };
    bool stale = false;
    for (const SpeakerRecord& turn : Turns()) stale |= lineOf(turn.HilightEnd) != turn.LineEnd;
    ASSERT_TRUE(stale) << "the narrower text must wrap differently for this test to mean anything";

    Press("btnVideoFwd");
    Press("btnVideoFwd");  // the second turn becomes the current one
    ASSERT_EQ(View().Playback().CurrentTurn, 1);
    View().Relayout();
    for (const SpeakerRecord& turn : Turns()) {
        EXPECT_EQ(turn.LineStart, lineOf(turn.HilightStart));
        EXPECT_EQ(turn.LineEnd, lineOf(turn.HilightEnd));
        EXPECT_LE(turn.ActorLine, turn.LineStart);
    }
    // The current turn shows from its actor line on top, as a signal would put it.
    EXPECT_EQ(text.FirstVisibleLine(), Turns()[1].ActorLine);
    EXPECT_GT(Turns()[1].ActorLine, 0);
}

}  // namespace
}  // namespace orvane::viewtest
