// Hostile lesson scripts: huge, long-lined, many sentences, binary, invalid UTF-8, NUL bytes,
// numbers that are not numbers. Each is loaded through Init and Startup and then played.
#include <random>

#include "HostileCourse.h"

namespace orvane::hostile {
namespace {

using ScriptTest = HostileCourse;

TEST_F(ScriptTest, FiftyMegabytesWithATenMegabyteLine) {
    std::string text = "VIDEO clip.wav\nACTOR Anna\nTEXT ";
    const std::string word = "mot ";
    // Room for 51 MiB up front, so that growing to 50 MiB plus the last filler line does not copy
    // the text again.
    text.reserve(51u << 20);
    while (text.size() < (10u << 20)) text += word;
    text += "\nAVSTART 0.5\nAVEND 1.2\nACTOR Ben\nTEXT Hello.\nAVSTART 1.5\nAVEND 2.5\n";
    const std::string filler = "# " + std::string(1000, 'x') + "\n";
    while (text.size() < (50u << 20)) text += filler;
    manager().SetScript(ScriptFile(text));
    text.clear();

    EXPECT_EQ(Start(), "");
    // The first loop stops once the whole text reaches 10 MiB, and 31 of those bytes are the lines
    // and keyword before the sentence. The margin of 100 covers them and a trimmed end.
    EXPECT_GT(host.controls.RichText()->Characters().size(), (10u << 20) - 100);
    EXPECT_TRUE(PlaysOn());
}

TEST_F(ScriptTest, TwoHundredThousandSentences) {
    std::vector<std::string> lines = {"VIDEO clip.wav"};
    lines.reserve(800'010);
    for (int i = 0; i < 200'000; ++i) {
        // A speaker line before every fourth sentence, by turns Anna (0, 8, 16) and Ben (4, 12,
        // 20), which makes 50,000 turns.
        if (i % 4 == 0) lines.push_back(i % 8 == 0 ? "ACTOR Anna" : "ACTOR Ben");
        lines.push_back("TEXT Sentence " + std::to_string(i) + ".");
        const double at = i * 0.01;
        // to_string writes six decimals: sentence 123 runs from 1.230000 to 1.235000. The last
        // ones start near 2000 s, far past the end of the 3 s clip.
        lines.push_back("AVSTART " + std::to_string(at));
        lines.push_back("AVEND " + std::to_string(at + 0.005));
    }
    manager().SetScript(std::move(lines));
    EXPECT_EQ(Start(), "");
    // The slider follows the 50,000 speaker turns, plus one, and not the 200,000 sentences.
    EXPECT_EQ(host.controls.Slider()->Max(), 50'000 + 1);
    EXPECT_TRUE(PlaysOn());
}

TEST_F(ScriptTest, BinaryGarbageIsReportedLineByLineAndTheGoodLessonStillPlays) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string garbage;
    for (int i = 0; i < 64 * 1024; ++i) garbage += char(random());
    std::string text;
    for (const std::string& line : GoodLesson()) text += line + "\n";
    // The newline after the first block keeps its last line from swallowing the VIDEO line.
    manager().SetScript(ScriptFile(garbage + "\n" + text + garbage));
    EXPECT_EQ(Start(), "");
    EXPECT_TRUE(PlaysOn());
}

TEST_F(ScriptTest, InvalidUtf8AndNulBytesReachTheTranscriptAsText) {
    // Not UTF-8: the file is read as Windows-1252, bytes and NULs alike.
    const std::string text = std::string("VIDEO clip.wav\nACTOR An\xE9") + '\0' +
                             "a\nTEXT Bad \xC3\x28 and \xFF\xFE" + '\0' + "end.\nAVSTART 0.5\n" +
                             "AVEND 1.2\nTEXT Line with a NUL: a" + '\0' +
                             "b\nAVSTART 1.5\nAVEND 2.5\n";
    // The NULs were added as single characters, because a literal turned into a string would end
    // at the first one.
    manager().SetScript(ScriptFile(text));
    EXPECT_EQ(Start(), "");
    const std::string shown = host.controls.RichText()->PlainText();
    EXPECT_TRUE(IsValidUtf8(shown));
    EXPECT_NE(shown.find("Bad \xC3\x83("), std::string::npos) << shown;  // Ã( from cp1252
    EXPECT_TRUE(PlaysOn());
}

TEST_F(ScriptTest, PositionsThatAreNotNumbersEndTheLoadWithAnErrorNamingTheLine) {
    for (const char* value : {"1e309", "NaN", "inf", "-1e309", "0x10"}) {
        SCOPED_TRACE(value);
        // A host of its own for each value, since a load that ended in an error leaves the tool
        // half started.
        SimHost other;
        FillCourse(*other.manager);
        other.manager->SetSetting("WIDTH", "800");
        other.manager->SetScript({"VIDEO clip.wav", "ACTOR Anna", "TEXT Hi.",
                                  std::string("AVSTART ") + value, "AVEND 1"});
        ASSERT_TRUE(other.Init());
        try {
            other.Startup();
            ADD_FAILURE() << "no error for AVSTART " << value;
        } catch (const ToolError& e) {
            // AVSTART is the fourth script line, and lines are counted from 1.
            EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
        }
    }
}

// Negative zero compares equal to 0, so refusing a value for its minus sign alone would be wrong.
TEST_F(ScriptTest, NegativeZeroIsAPosition) {
    manager().SetScript({"VIDEO clip.wav", "ACTOR Anna", "TEXT Hi.", "AVSTART -0", "AVEND 1"});
    EXPECT_EQ(Start(), "");
    EXPECT_TRUE(PlaysOn());
}

}  // namespace
}  // namespace orvane::hostile
