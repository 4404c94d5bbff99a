// Reading the script lines into the tables, with every report of the reading pass.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "lesson/LessonLoader.h"
#include "tool/Module.h"

namespace orvane {
namespace {

using testing::FakeScript;
using testing::ListeningManager;
using testing::Report;
using testing::Resource;
using Lines = std::vector<std::string>;

// Feeds script lines to ReadScriptLines and checks three outcomes: the returned result, the tables
// in the module state, and the reports and resource requests the manager recorded. An ACTOR line
// adds a sentence, but a new turn starts only when the name changes, so the sentence and turn
// tables differ in length. Each turn has an entry in the speaker table and in both text tables,
// under the same index. Several reads in one test share the fixture's state and manager.
class ScriptReadTest : public ::testing::Test {
  protected:
    // The script lives only for this call; the tables and recordings stay in the fixture for the
    // test to look at afterwards.
    ScriptReadResult Read(const Lines& lines) {
        FakeScript script(lines);
        return ReadScriptLines(script, m, manager, tool);
    }
    ModuleState m;
    ListeningManager manager;
    testing::SilentTool tool;
};

// Three ACTOR lines, two of them Anna's in a row, make three sentences in two turns. The expected
// counts and indices in the first test depend on this order.
const Lines kExample = {
    "VIDEO scene01", "ACTOR Anna",        "TEXT Good morning!",
    "AVSTART 1.5",   "AVEND 3.25",        "SLOWAUDIO anna01.wav",
    "ACTOR Anna",    "TEXT How are you?", "AVSTART 3.5",
    "AVEND 5",       "ACTOR Ben",         "TEXT Fine, thanks. [CT Small talk comes first.]",
    "AVSTART 5.2",   "AVEND 7",           "RESOPEN Culture Tips,tip02.htm",
};

TEST_F(ScriptReadTest, TheExampleLesson) {
    // Set before reading, because the tip marker is expanded as the TEXT line is stored; without a
    // tip character the marker would stay in the text.
    m.CultureTipChar = "§";
    ScriptReadResult result = Read(kExample);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.clipNamed);
    EXPECT_EQ(result.clipName, "scene01");
    EXPECT_TRUE(manager.reports.empty());
    EXPECT_EQ(manager.resources, (std::vector<Resource>{{"Culture Tips", 2, "tip02.htm"}}));

    ASSERT_EQ(m.SentenceTable.size(), 3u);
    EXPECT_EQ(m.SentenceTable[0].AVStart, 1.5);
    EXPECT_EQ(m.SentenceTable[0].AVEnd, 3.25);
    EXPECT_EQ(m.SentenceTable[0].SlowAudio, "anna01.wav");
    EXPECT_EQ(m.SentenceTable[1].AVStart, 3.5);
    // The second sentence has no SLOWAUDIO line and must not inherit the file of the first.
    EXPECT_EQ(m.SentenceTable[1].SlowAudio, "");
    EXPECT_EQ(m.SentenceTable[2].AVEnd, 7);

    ASSERT_EQ(m.SpeakerTable.size(), 2u);
    EXPECT_EQ(m.SpeakerTable[0].AVStart, 1.5);  // the turn keeps its first start
    EXPECT_EQ(m.SpeakerTable[0].AVEnd, 5);      // and takes its last end
    EXPECT_EQ(m.SpeakerTable[1].AVStart, 5.2);
    ASSERT_EQ(m.SeeAllTurnTexts.size(), 2u);
    ASSERT_EQ(m.TranscriptTurnTexts.size(), 2u);
    EXPECT_EQ(m.SeeAllTurnTexts[0].Actor, "Anna");
    EXPECT_EQ(m.SeeAllTurnTexts[0].Lines, (Lines{"Good morning!", "How are you?"}));
    EXPECT_EQ(m.SeeAllTurnTexts[1].Lines, Lines{"Fine, thanks.  §Small talk comes first."});
    EXPECT_EQ(m.TranscriptTurnTexts[1].Lines, m.SeeAllTurnTexts[1].Lines);  // no colours set
}

TEST_F(ScriptReadTest, ValuesMissingAreReportedAndReadingGoesOn) {
    Read({"VIDEO v", "ACTOR ", "ACTOR Anna", "TEXT ", "AVSTART ", "AVEND ", "SLOWAUDIO ",
          "RESOPEN ", "RESCLOSE ", "RESUPDATE ", "TEXT  ", "TEXT after"});
    EXPECT_EQ(manager.reports,
              (std::vector<Report>{{12, "ACTOR script tag found with no actor name."},
                                   {12, "TEXT script tag found with no text string."},
                                   {12, "AVSTART script tag found with no start value."},
                                   {12, "AVEND script tag found with no end value."},
                                   {12, "SLOWAUDIO script tag found with no wav file name."},
                                   {12, "RESOPEN script tag found with no ButtonID."},
                                   {12, "RESCLOSE script tag found with no ButtonID."},
                                   {12, "RESUPDATE script tag found with no ButtonID."}}));
    // A request without a ButtonID is reported but never reaches the host.
    EXPECT_TRUE(manager.resources.empty());
    ASSERT_EQ(m.SpeakerTable.size(), 1u);
    // The ACTOR line without a name still adds a sentence, so there are two with Anna's. It starts
    // no turn, which is why the speaker table has one entry.
    EXPECT_EQ(m.SentenceTable.size(), 2u);
    // A TEXT line with a missing value is reported and still adds an empty line. The blank one
    // adds another, so "after" comes third.
    EXPECT_EQ(m.SeeAllTurnTexts[0].Lines, (Lines{"", "", "after"}));  // "TEXT  " is not missing
    EXPECT_EQ(m.SpeakerTable[0].AVEnd, 0);
}

TEST_F(ScriptReadTest, VideoWithoutANameEndsTheReading) {
    // The clip named first does not help: a later VIDEO line without a name still stops the read,
    // so the RESOPEN and ACTOR lines after it have no effect.
    ScriptReadResult result = Read({"VIDEO scene01", "VIDEO ", "RESOPEN Help", "ACTOR Anna"});
    EXPECT_FALSE(result.complete);
    // Problems with VIDEO are reported under 11, those of the other tags under 12.
    EXPECT_EQ(manager.reports,
              (std::vector<Report>{{11, "VIDEO script tag found with no video name."}}));
    EXPECT_TRUE(manager.resources.empty());
    EXPECT_TRUE(m.SentenceTable.empty());
}

// The last VIDEO line with a name wins. A bare "VIDEO" has no space and is ignored as a line, so
// it neither clears an earlier name nor gives the missing-name report; alone, it leads to the
// report that no tag was found.
TEST_F(ScriptReadTest, ClipNames) {
    struct Case {
        Lines lines;
        bool named;
        const char* clip;
    } cases[] = {
        {{"VIDEO a", "VIDEO b"}, true, "b"},
        {{"VIDEO"}, false, ""},     // no space: not a VIDEO line
        {{" VIDEO a"}, false, ""},  // leading space: empty tag
        {{"video  spaced clip  "}, true, "spaced clip"},
        {{"VIDEO a", "VIDEO"}, true, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // The manager is shared by the cases, so a report left from an earlier one would break the
        // exact comparison below.
        manager.reports.clear();
        ScriptReadResult result = Read(c.lines);
        EXPECT_EQ(result.clipNamed, c.named);
        EXPECT_EQ(result.clipName, c.clip);
        if (!c.named) {
            EXPECT_EQ(manager.reports,
                      (std::vector<Report>{{11, "No VIDEO script tag was found."}}));
        }
    }
}

TEST_F(ScriptReadTest, TurnsChangeWithTheActorComparedExactly) {
    struct Case {
        Lines actors;
        std::size_t turns;
        std::vector<std::string> names;
    } cases[] = {
        {{"Anna", "Anna", "Ben"}, 2, {"Anna", "Ben"}},
        {{"Anna", "anna"}, 2, {"Anna", "anna"}},
        {{"Anna", "Ben", "Anna"}, 3, {"Anna", "Ben", "Anna"}},
    };
    for (const Case& c : cases) {
        // A new state for each case lets the counts start at zero; the fixture's own would carry
        // turns over from the case before.
        ModuleState fresh;
        FakeScript script([&] {
            Lines lines{"VIDEO v"};
            for (const std::string& a : c.actors)
                lines.insert(lines.end(), {"ACTOR " + a, "TEXT x"});
            return lines;
        }());
        ReadScriptLines(script, fresh, manager, tool);
        // Sentences follow the number of ACTOR lines and turns the changes of name: Anna, Anna,
        // Ben gives three sentences but two turns.
        EXPECT_EQ(fresh.SentenceTable.size(), c.actors.size());
        // Must stop on a mismatch, because the loop below indexes the turn texts up to this count.
        ASSERT_EQ(fresh.SpeakerTable.size(), c.turns);
        for (std::size_t t = 0; t < c.turns; ++t)
            EXPECT_EQ(fresh.SeeAllTurnTexts[t].Actor, c.names[t]);
    }
}

TEST_F(ScriptReadTest, ATurnStartsAtItsFirstNonZeroStart) {
    // For the turn, a start of 0 counts as not set yet. The first line leaves it open, 2.5 fills
    // it, and 4 comes too late to change it, while each sentence keeps its own value.
    Read({"VIDEO v", "ACTOR Anna", "TEXT a", "AVSTART 0", "ACTOR Anna", "TEXT b", "AVSTART 2.5",
          "ACTOR Anna", "TEXT c", "AVSTART 4"});
    EXPECT_EQ(m.SpeakerTable.at(0).AVStart, 2.5);
    EXPECT_EQ(m.SentenceTable.at(0).AVStart, 0);
    EXPECT_EQ(m.SentenceTable.at(2).AVStart, 4);
}

TEST_F(ScriptReadTest, ResourceRequestsGoToTheHostAtOnce) {
    Read({"RESCLOSE Help", "RESOPEN Help,a.htm,b", "RESOPEN ,x",
          "RESUPDATE Learning Strategies , s.htm", "RESOPEN  ", "resopen Help"});
    // The number is 0 for RESCLOSE, 1 for RESUPDATE and 2 for RESOPEN. The file name goes along
    // only when the list has exactly two items, so "Help,a.htm,b" sends none. An empty first item
    // is still sent, but a blank value sends nothing, so six lines make five requests.
    EXPECT_EQ(manager.resources, (std::vector<Resource>{{"Help", 0, std::nullopt},
                                                        {"Help", 2, std::nullopt},
                                                        {"", 2, "x"},
                                                        {"Learning Strategies", 1, "s.htm"},
                                                        {"Help", 2, std::nullopt}}));
}

TEST_F(ScriptReadTest, ColoursMarkTheTranscriptOnly) {
    m.CultureTipChar = "§";
    // Colours have to be set before the read, since the markers are written into the transcript
    // texts as the lines are stored.
    m.TextFontColor = "RGB(255,0,0)";
    m.ActorFontColor = "RGB(0,0,200)";
    Read({"VIDEO v", "ACTOR Anna", "TEXT [CT Bow.]", "TEXT  padded [x] "});
    EXPECT_EQ(m.SeeAllTurnTexts[0].Actor, "Anna");
    // The actor gets only the opening marker, whereas text lines are also closed with "\cf0".
    EXPECT_EQ(m.TranscriptTurnTexts[0].Actor, "\\cf(0,0,200)Anna");
    // The space that the tip expansion puts before the tip character stays here, but is trimmed in
    // the coloured transcript line.
    EXPECT_EQ(m.SeeAllTurnTexts[0].Lines, (Lines{" §Bow.", "padded [x]"}));
    EXPECT_EQ(m.TranscriptTurnTexts[0].Lines,
              (Lines{"\\cf(255,0,0)§Bow.\\cf0", "\\cf(255,0,0)padded [x]\\cf0"}));
}

TEST_F(ScriptReadTest, LinesWithNowhereToGoAreReportedAndSkipped) {
    // ACTOR without a name at the start equals the initial previous actor: no turn starts.
    Read({"VIDEO v", "SLOWAUDIO early.wav", "TEXT early", "AVSTART 1", "ACTOR ", "TEXT orphan",
          "AVEND 2", "SLOWAUDIO ok.wav", "ACTOR Anna", "TEXT fine"});
    const std::string nowhere =
        " has no speaker turn to go to: no ACTOR script tag with an actor name comes before it.";
    EXPECT_EQ(manager.reports,
              (std::vector<Report>{
                  {12,
                   "SLOWAUDIO script tag on line 2 has no sentence to go to: no ACTOR script "
                   "tag comes before it."},
                  {12, "TEXT script tag on line 3" + nowhere},
                  {12, "AVSTART script tag on line 4" + nowhere},
                  {12, "ACTOR script tag found with no actor name."},
                  {12, "TEXT script tag on line 6" + nowhere},
                  {12, "AVEND script tag on line 7" + nowhere}}));
    ASSERT_EQ(m.SentenceTable.size(), 2u);
    EXPECT_EQ(m.SentenceTable[0].SlowAudio, "ok.wav");  // the sentence exists, the turn not
    // The end value 2 is dropped whole: without a turn it is not stored in the sentence either,
    // although that sentence exists.
    EXPECT_EQ(m.SentenceTable[0].AVEnd, 0);
    ASSERT_EQ(m.SpeakerTable.size(), 1u);
    EXPECT_EQ(m.SeeAllTurnTexts[0].Lines, Lines{"fine"});
}

TEST_F(ScriptReadTest, APositionThatIsNotANumberStopsTheLoadNamingTheLine) {
    try {
        // A malformed position throws instead of being reported, so the RESOPEN line after it is
        // never carried out.
        Read({"VIDEO v", "ACTOR Anna", "AVSTART 1,5", "RESOPEN Help"});
        // Reached only if nothing was thrown; an exception of another type passes the handler and
        // fails the test by itself.
        FAIL() << "no ToolError";
    } catch (const ToolError& e) {
        EXPECT_STREQ(e.what(), "AVSTART script tag on line 3: \"1,5\" is not a number.");
    }
    EXPECT_TRUE(manager.resources.empty());
    EXPECT_THROW(Read({"ACTOR Anna", "AVEND abc"}), ToolError);
}

TEST_F(ScriptReadTest, ClearingEmptiesEveryLessonTable) {
    Read(kExample);
    // Reading the script does not fill the pages, the print text or the box collections, so they
    // get values by hand; otherwise the checks on them would pass without any clearing.
    m.PageTable.emplace_back();
    m.PrintText = "x";
    m.BoxAllTurns[0] = std::make_shared<Collection<CSpeakerInfo>>();
    ClearLessonTables(m);
    EXPECT_TRUE(m.SentenceTable.empty());
    EXPECT_TRUE(m.SpeakerTable.empty());
    EXPECT_TRUE(m.TranscriptTurnTexts.empty());
    EXPECT_TRUE(m.SeeAllTurnTexts.empty());
    EXPECT_TRUE(m.PageTable.empty());
    EXPECT_TRUE(m.PrintText.empty());
    // The box collection goes back to null, not to an empty collection, so code that may run
    // before the boxes are located again has to test the pointer.
    EXPECT_EQ(m.BoxAllTurns[0], nullptr);
}

}  // namespace
}  // namespace orvane
