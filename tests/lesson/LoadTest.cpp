// The whole load through the tool component, on the simulated controls and their layout model.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "SimHost.h"
#include "lesson/LessonLoader.h"
#include "tool/Module.h"

namespace orvane {
namespace {

using Lines = std::vector<std::string>;

// Three sentences in two turns: Anna's two ACTOR lines follow each other and count as one turn,
// then Ben has his.
const Lines kExample = {
    "VIDEO scene01", "ACTOR Anna",        "TEXT Good morning!",
    "AVSTART 1.5",   "AVEND 3.25",        "SLOWAUDIO anna01.wav",
    "ACTOR Anna",    "TEXT How are you?", "AVSTART 3.5",
    "AVEND 5",       "ACTOR Ben",         "TEXT Fine, thanks. [CT Small talk comes first.]",
    "AVSTART 5.2",   "AVEND 7",           "RESOPEN Culture Tips,tip02.htm",
};

class LoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearLessonTables(Module());  // the tables are the process's, shared by every test
        host.manager->SetSetting("rtfText.Width", "445");
        host.manager->SetSetting("rtfText.Height", "330");
        for (const char* box : {"frmPavoSeeAll.rtfTextBox(0)", "frmPavoSeeAll.rtfTextBox(1)"}) {
            host.manager->SetSetting(std::string(box) + ".Width", "370");
            host.manager->SetSetting(std::string(box) + ".Height", "450");
        }
    }
    // A clip in the manager's video folder, with its length.
    void Clip(const std::string& name, double seconds) {
        // The content is no real video. The simulated clip takes its length, in seconds, from the
        // ".length" file beside it.
        std::ofstream(host.manager->VideoFolder() + name) << "clip";
        std::ofstream(host.manager->VideoFolder() + name + ".length") << seconds;
    }
    // Init and Startup. The view refuses to start a lesson without turns (a failure of its own,
    // after the load): that is kept in `startFailure` for the tests of such lessons.
    void Load(const Lines& script) {
        host.manager->SetScript(script);
        ASSERT_TRUE(host.Init());
        try {
            host.Startup();
        } catch (const ToolError& e) {
            startFailure = e.what();
        }
    }
    std::vector<SimManager::Report> Reports() const { return host.manager->Reports(); }
    SimRichText& Transcript() { return *host.controls.RichText("rtfText"); }

    SimHost host;
    std::string startFailure;
};

TEST_F(LoadTest, TheExampleLessonEndToEnd) {
    Clip("scene01", 9);
    Load(kExample);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(startFailure, "");
    ModuleState& m = Module();

    // The transcript holds every line, each linked to its sentence.
    SimRichText& transcript = Transcript();
    ASSERT_EQ(transcript.Links().size(), 3u);
    // The bracketed CT note stays in the line, but its brackets and tag are replaced by a section
    // sign (C2 A7 in UTF-8).
    const char* lines[] = {"Good morning!", "How are you?",
                           "Fine, thanks.  \xC2\xA7Small talk comes first."};
    for (int k = 0; k < 3; ++k) {
        const SimRichText::Link& link = transcript.Links()[std::size_t(k)];
        // The link's userId is the sentence's index, counted from 0.
        EXPECT_EQ(link.userId, k);
        EXPECT_EQ(link.type, 1);
        EXPECT_EQ(transcript.TextRange(link.start, link.end), lines[k]);
    }
    // The third sentence is in the second turn, because the first two share turn 0. That is also
    // why speaker 0's highlight runs from the first link's start to the second link's end.
    EXPECT_EQ(m.SentenceTable[2].TurnIndex, 1);
    EXPECT_EQ(m.SpeakerTable[0].HilightStart, transcript.Links()[0].start);
    EXPECT_EQ(m.SpeakerTable[0].HilightEnd, transcript.Links()[1].end);
    EXPECT_EQ(m.SpeakerTable[0].LineStart, transcript.LineOf(transcript.Links()[0].start));
    EXPECT_EQ(m.SpeakerTable[1].LineEnd, transcript.LineOf(transcript.Links()[2].end));

    // Position 0 is the start, 1 and 2 belong to the two turns, and 3 is the end of the clip.
    EXPECT_EQ(host.controls.Slider()->Max(), 3);
    auto signals = host.log().Calls("movQelMovie", "SetSignals");
    ASSERT_EQ(signals.size(), 1u);
    // The signals are the start of each turn and then the clip's length. 3.5 is not among them, as
    // that sentence begins inside Anna's turn.
    EXPECT_EQ(signals[0].args.at(0), "1.5,5.2,9");
    EXPECT_EQ(host.log().Calls("movQelMovie", "EnableSignals").at(0).args.at(0), "true");
    EXPECT_EQ(host.log().Calls("QelMovie", "Open").size(), 1u);

    ASSERT_EQ(m.PageTable.size(), 1u);
    EXPECT_EQ(m.PageTable[0].BoxSentences[0]->Count(), 3);
    // A box that gets no sentences is null rather than an empty list, so code that walks the pages
    // has to check for it.
    EXPECT_EQ(m.PageTable[0].BoxSentences[1], nullptr);
    EXPECT_NE(m.PrintText.find("Small talk"), std::string::npos);
    ASSERT_FALSE(host.manager->ResourceStates().empty());
    EXPECT_EQ(host.manager->ResourceStates()[0].name, "Culture Tips");
    EXPECT_EQ(host.manager->ResourceStates()[0].file, "tip02.htm");
}

TEST_F(LoadTest, AnEmptyScriptDoesNothing) {
    // An empty script is not an error, unlike the bare VIDEO line further down, which is reported.
    Load({});
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(host.log().Calls("movQelMovie", "Open").empty());
    EXPECT_TRUE(host.log().Calls("rtfText", "SetRichText").empty());
    EXPECT_TRUE(Module().SpeakerTable.empty());
}

TEST_F(LoadTest, AClipThatDoesNotOpenIsReportedForEachControl) {
    Load({"VIDEO gone.webm", "ACTOR Anna", "TEXT Hello."});
    const std::string text = "Unable to open movie: " + host.manager->VideoFolder() + "gone.webm";
    // Two controls, movQelMovie and QelMovie, each open the clip, so one bad file gives two
    // identical reports.
    ASSERT_EQ(Reports().size(), 2u);
    for (const auto& report : Reports()) {
        EXPECT_EQ(report.code, 5);
        EXPECT_EQ(report.text, text);
    }
    EXPECT_EQ(host.log().Calls("movQelMovie", "SetSignals").size(), 1u);  // the list still goes
}

TEST_F(LoadTest, NoVideoLineMeansNoTranscript) {
    // A VIDEO tag without a name counts as no tag at all.
    Load({"VIDEO", "ACTOR Anna", "TEXT Hello."});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text, "No VIDEO script tag was found.");
    EXPECT_TRUE(host.log().Calls("rtfText", "SetRichText").empty());
    EXPECT_TRUE(host.log().Calls("movQelMovie", "Open").empty());
}

TEST_F(LoadTest, ALessonWithoutTurnsStillOpensItsClip) {
    Clip("scene01", 4);
    Load({"VIDEO scene01", "RESOPEN Help"});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].code, 12);
    EXPECT_EQ(
        Reports()[0].text,
        "No speaker turn was found: the lesson needs an ACTOR script tag with an actor name.");
    EXPECT_TRUE(Module().PageTable.empty());
    EXPECT_EQ(host.controls.Slider()->Max(), 1);  // 0 the start, 1 the end of the clip
    // Without turns the only signal left is the clip's end, at 4 seconds.
    EXPECT_EQ(host.log().Calls("movQelMovie", "SetSignals").at(0).args.at(0), "4");
}

TEST_F(LoadTest, APositionThatIsNotANumberFailsTheStartup) {
    host.manager->SetScript({"VIDEO scene01", "ACTOR Anna", "TEXT Hi.", "AVEND soon"});
    ASSERT_TRUE(host.Init());
    try {
        host.Startup();
        FAIL() << "Startup did not fail";
    } catch (const ToolError& e) {
        EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
}

TEST_F(LoadTest, ASecondLoadReplacesTheFirst) {
    Clip("scene01", 9);
    Load(kExample);
    // The first host is still alive while the second loads. Both fill the same Module() tables, so
    // leftovers from the example would show as extra speakers, sentences or pages.
    SimHost second;
    second.manager->SetScript({"VIDEO scene01", "ACTOR Cleo", "TEXT Only me."});
    ASSERT_TRUE(second.Init());
    second.Startup();
    ModuleState& m = Module();
    ASSERT_EQ(m.SpeakerTable.size(), 1u);
    EXPECT_EQ(m.SentenceTable.size(), 1u);
    EXPECT_EQ(m.SeeAllTurnTexts[0].Actor, "Cleo");
    EXPECT_EQ(m.PageTable.size(), 1u);
}

TEST_F(LoadTest, AHundredThousandSentencesLoad) {
    // Long enough for the last sentence, which ends at 99999 * 2 + 1 = 199999 seconds.
    Clip("long", 200000);
    Lines script{"VIDEO long"};
    script.reserve(400002);
    for (int k = 0; k < 100000; ++k) {
        // Speakers repeat as Anna, Anna, Ben, so every three sentences make two turns. The 33333
        // full groups give 66666 turns and the last sentence, Anna's, opens one more, so its
        // TurnIndex is 66666.
        script.push_back(k % 3 == 2 ? "ACTOR Ben" : "ACTOR Anna");
        script.push_back("TEXT Sentence number " + std::to_string(k) + ".");
        script.push_back("AVSTART " + std::to_string(k * 2));
        script.push_back("AVEND " + std::to_string(k * 2 + 1));
    }
    Load(script);
    ModuleState& m = Module();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(startFailure, "");
    EXPECT_EQ(m.SentenceTable.size(), 100000u);
    EXPECT_EQ(Transcript().Links().size(), 100000u);
    EXPECT_EQ(m.SentenceTable.back().TurnIndex, std::int32_t(m.SpeakerTable.size()) - 1);
    // Box 1 of this list holds the whole lesson, however many pages it is split into.
    EXPECT_EQ(m.BoxAllSentences[1]->Count(), 100000);
    std::int32_t paged = 0;
    for (const PageRecord& page : m.PageTable)
        for (const auto& box : page.BoxSentences) paged += box ? box->Count() : 0;
    // A sentence lost at a page break, or put on two pages, would change this sum.
    EXPECT_EQ(paged, 100000);
}

}  // namespace
}  // namespace orvane
