// Locating the sentences and cutting the See-All pages, on a plain-text stand-in whose line
// numbers the tests choose (one paragraph a line).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "FakeRichText.h"
#include "lesson/Locate.h"
#include "lesson/Pages.h"

namespace orvane {
namespace {

using testing::CountingPlatform;
using testing::FakeBuilder;
using testing::FakeRichText;

class LocatePagesTest : public ::testing::Test {
  protected:
    // One turn; sentence k starts at k + 1, ends at k + 1.5 and has the slow file "sK.wav".
    void AddTurn(const std::string& actor, const std::vector<std::string>& lines) {
        m.SpeakerTable.emplace_back();
        m.TranscriptTurnTexts.push_back({actor, lines});
        m.SeeAllTurnTexts.push_back({actor, lines});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double k = double(m.SentenceTable.size());
            m.SentenceTable.push_back({k + 1, k + 1.5, 0, "s" + std::to_string(int(k)) + ".wav"});
        }
    }
    // Builds and loads the boxes, locates, pages: the load's own order.
    void Page() {
        for (int b = 0; b < 2; ++b) {
            box[b].SetRichText(builder.CreateRTFText(box[b].hWnd(), 0, 0, m.SeeAllTurnTexts,
                                                     m.BoxStyles[b], m.BoxUseSeperator[b]));
        }
        builder.calls.clear();
        LocateBoxSentences(platform, box[0], box[1], m);
        BuildSeeAllPages(platform, builder, box[0], box[1], m);
    }
    static std::vector<std::string> Texts(const std::shared_ptr<Collection<CSentenceInfo>>& c) {
        std::vector<std::string> texts;
        for (std::int32_t i = 1; c && i <= c->Count(); ++i) texts.push_back(c->Item(i)->Text());
        return texts;
    }

    ModuleState m;
    CountingPlatform platform;
    FakeBuilder builder;
    FakeRichText transcript{10, 100};
    FakeRichText box[2] = {{20, 5}, {21, 5}};
};

TEST_F(LocatePagesTest, TranscriptLinksAndTurnPositions) {
    AddTurn("Anna", {"Good morning!", "Yes.", "Yes."});
    AddTurn("Ben", {"Fine, thanks."});
    transcript.SetRichText(
        builder.CreateRTFText(10, 0, 0, m.TranscriptTurnTexts, m.TranscriptStyle, m.UseSeperator));
    LocateTranscriptSentences(platform, transcript, m);

    // Two equal lines in a row each get their own link.
    ASSERT_EQ(transcript.links.size(), 4u);
    EXPECT_EQ(transcript.text.substr(transcript.links[1].start, 4), "Yes.");
    EXPECT_EQ(transcript.links[2].start, transcript.links[1].end + 1);
    for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(transcript.links[k].userId, k);
    EXPECT_EQ(m.SentenceTable[2].TurnIndex, 0);
    EXPECT_EQ(m.SentenceTable[3].TurnIndex, 1);

    // "Anna\nGood morning!\nYes.\nYes.\nBen\nFine, thanks.\n"
    const SpeakerRecord& anna = m.SpeakerTable[0];
    EXPECT_EQ(anna.HilightStart, 5);
    EXPECT_EQ(anna.HilightEnd, transcript.links[2].end);
    EXPECT_EQ(anna.LineStart, 1);
    EXPECT_EQ(anna.LineEnd, 3);
    EXPECT_EQ(m.SpeakerTable[1].LineStart, 5);
    EXPECT_EQ(m.SpeakerTable[1].LineEnd, 5);
    EXPECT_EQ(platform.pumps, 1);
}

TEST_F(LocatePagesTest, ColouredTranscriptLinesAreSearchedWithoutMarkers) {
    m.TextFontColor = "RGB(0,0,255)";
    AddTurn("Anna", {});
    m.TranscriptTurnTexts[0].Lines = {"\\cf(0,0,255)Hello (you)\\cf0"};
    m.SentenceTable.push_back({});
    transcript.SetRichText("Anna\nHello (you)\n");
    LocateTranscriptSentences(platform, transcript, m);
    ASSERT_EQ(transcript.links.size(), 1u);
    EXPECT_EQ(transcript.links[0].start, 5);
    EXPECT_EQ(transcript.links[0].end, 16);
}

TEST_F(LocatePagesTest, LinesNotFoundAreSkippedWithoutMovingTheCounter) {
    AddTurn("Anna", {"One.", "Missing.", "Two."});
    AddTurn("Ben", {"Three."});
    m.TranscriptTurnTexts.push_back({"Extra", {"Four."}});  // more lines than sentences
    transcript.SetRichText("Anna\nOne.\nTwo.\nBen\nThree.\nExtra\nFour.\n");
    LocateTranscriptSentences(platform, transcript, m);
    ASSERT_EQ(transcript.links.size(), 4u);
    EXPECT_EQ(transcript.links[1].userId, 1);  // "Two." takes the index "Missing." would have
    EXPECT_EQ(transcript.links[3].userId, 3);
    EXPECT_EQ(m.SentenceTable[2].TurnIndex, 1);  // "Three." is counted as sentence 2
    EXPECT_EQ(m.SentenceTable.size(), 4u);
}

TEST_F(LocatePagesTest, BoxesKeepTheirOwnPositionsAndSentenceValues) {
    AddTurn("Anna", {"Hello."});
    AddTurn("Ben", {"Hi.", "How are you?"});
    Page();
    for (int b = 0; b < 2; ++b) {
        ASSERT_EQ(m.BoxAllSentences[b]->Count(), 3);
        ASSERT_EQ(m.BoxAllTurns[b]->Count(), 2);
        auto second = m.BoxAllSentences[b]->Find("1");
        EXPECT_EQ(second->AVStart(), 2);
        EXPECT_EQ(second->AVEnd(), 2.5);
        EXPECT_EQ(second->SlowAudio(), "s1.wav");
        EXPECT_EQ(second->Text(), "");
        auto ben = m.BoxAllTurns[b]->Find("1");
        EXPECT_EQ(ben->LineStart(), 3);
        EXPECT_EQ(ben->LineEnd(), 4);
    }
    EXPECT_TRUE(box[0].links.empty());
}

TEST_F(LocatePagesTest, ThreeTurnsOfWhichTwoFitTheFirstBox) {
    // Lines: 0 Anna, 1 Hello., 2 Ben, 3 Hi., 4 How are you?, 5 Cleo, 6 Fine. Boxes show 5.
    AddTurn("Anna", {"Hello."});
    AddTurn("Ben", {"Hi.", "How are you?"});
    AddTurn("Cleo", {"Fine."});
    Page();
    ASSERT_EQ(m.PageTable.size(), 1u);
    const PageRecord& page = m.PageTable[0];
    EXPECT_EQ(Texts(page.BoxSentences[0]),
              (std::vector<std::string>{"Hello.", "Hi.", "How are you?"}));
    EXPECT_EQ(Texts(page.BoxSentences[1]), std::vector<std::string>{"Fine."});
    EXPECT_EQ(page.BoxText[1], "Cleo\nFine.\n");
    EXPECT_EQ(page.BoxSentences[1]->Item(1)->AVStart(), 4);
    EXPECT_EQ(page.BoxSentences[1]->Item(1)->SlowAudio(), "s3.wav");
    // Box 1 was scrolled so that Cleo's actor line is on top.
    EXPECT_EQ(box[1].scrolls, std::vector<std::int16_t>{5});
    EXPECT_EQ(box[1].FirstVisibleLine(), 5);
}

TEST_F(LocatePagesTest, OneTurnFillsBoxZeroOnly) {
    AddTurn("Anna", {"Hello."});
    Page();
    ASSERT_EQ(m.PageTable.size(), 1u);
    EXPECT_EQ(m.PageTable[0].BoxText[0], "Anna\nHello.\n");
    EXPECT_EQ(m.PageTable[0].BoxText[1], "");
    EXPECT_EQ(m.PageTable[0].BoxSentences[1], nullptr);
}

TEST_F(LocatePagesTest, ATurnTallerThanABoxGetsAChunkOfItsOwn) {
    box[0] = FakeRichText(20, 2);
    box[1] = FakeRichText(21, 2);
    AddTurn("A", {"a1"});
    AddTurn("B", {"b1", "b2", "b3"});  // four lines with its actor: never fits two
    AddTurn("C", {"c1"});
    Page();
    ASSERT_EQ(m.PageTable.size(), 2u);
    EXPECT_EQ(Texts(m.PageTable[0].BoxSentences[0]), std::vector<std::string>{"a1"});
    EXPECT_EQ(Texts(m.PageTable[0].BoxSentences[1]), (std::vector<std::string>{"b1", "b2", "b3"}));
    EXPECT_EQ(Texts(m.PageTable[1].BoxSentences[0]), std::vector<std::string>{"c1"});
    EXPECT_EQ(m.PageTable[1].BoxSentences[1], nullptr);
}

TEST_F(LocatePagesTest, PageColoursGoToTheBuilderButNotToTheSentences) {
    m.BoxTextFontColor[0] = "RGB(1,2,3)";
    m.BoxActorFontColor[0] = "RGB(4,5,6)";
    AddTurn("Anna", {"Hello."});
    AddTurn("Ben", {"Hi."});
    box[0] = FakeRichText(20, 2);  // Anna only
    Page();
    // Calls: the print text, box 0's chunk, box 1's chunk.
    ASSERT_EQ(builder.calls.size(), 3u);
    const TurnText& coloured = builder.calls[1].turns.at(0);
    EXPECT_EQ(coloured.Actor, "\\cf(4,5,6)Anna");
    EXPECT_EQ(coloured.Lines.at(0), "\\cf(1,2,3)Hello.\\cf0");
    EXPECT_EQ(builder.calls[1].hWnd, 20u);
    EXPECT_EQ(builder.calls[2].turns.at(0).Actor, "Ben");  // box 1 has no colours
    EXPECT_EQ(Texts(m.PageTable[0].BoxSentences[0]), std::vector<std::string>{"Hello."});
}

TEST_F(LocatePagesTest, PrintTextUsesASpaceSeparatorSwitchedOn) {
    m.BoxStyles[0].SeperatorChar = "\\cf(9,9,9):\\cf0";
    m.BoxUseSeperator[0] = 0;
    AddTurn("Anna", {"Hello."});
    Page();
    ASSERT_FALSE(builder.calls.empty());
    EXPECT_EQ(builder.calls[0].separator, " ");
    EXPECT_EQ(builder.calls[0].useSeperator, -1);
    EXPECT_EQ(builder.calls[0].hWnd, 20u);
    EXPECT_EQ(m.PrintText, "Anna \nHello.\n");
    EXPECT_EQ(m.BoxStyles[0].SeperatorChar, "\\cf(9,9,9):\\cf0");
    EXPECT_EQ(m.BoxUseSeperator[0], 0);
}

TEST_F(LocatePagesTest, ABoxTurnWhoseFirstLineIsMissingStillGetsItsOwnPlace) {
    AddTurn("Anna", {"Hello."});
    AddTurn("Ben", {"Lost.", "Hi."});
    AddTurn("Cleo", {"Gone."});
    for (FakeRichText& b : box) b.SetRichText("Anna\nHello.\nBen\nHi.\nCleo\n");
    LocateBoxSentences(platform, box[0], box[1], m);
    const auto& turns = *m.BoxAllTurns[0];
    ASSERT_EQ(turns.Count(), 3);
    EXPECT_NE(turns.Find("1"), turns.Find("0"));
    EXPECT_EQ(turns.Find("1")->LineStart(), 3);  // where "Hi." is
    EXPECT_EQ(turns.Find("1")->HilightStart(), 16);
    EXPECT_EQ(turns.Find("2")->LineStart(), 3);  // nothing found: where the last line ended
    EXPECT_EQ(turns.Find("2")->LineEnd(), 3);
    EXPECT_EQ(m.BoxAllSentences[0]->Count(), 2);
    EXPECT_EQ(m.BoxAllSentences[0]->Find("1")->AVStart(), 2);  // "Hi." counts as sentence 1
}

// A line that its own actor's name and separator hold is found after them, on its own line:
// in the transcript (link) and in the boxes (place).
TEST_F(LocatePagesTest, ALineHeldByItsActorsNameIsFoundAfterTheName) {
    struct Case {
        const char* actor;
        const char* separator;  // nullptr: switched off
        const char* line;
        std::int32_t start;  // where the line is
    };
    const Case cases[] = {
        {"Noah", nullptr, "No", 5},               // "Noah\nNo\n"
        {"Noah", ":", "ah:", 6},                  // "Noah:\nah:\n"
        {"Anna", ":", ":", 6},                    // the separator alone
        {"Noah", "\\cf(9,9,9)ah\\cf0", "ah", 7},  // a coloured separator: "Noahah\nah\n"
        {"", nullptr, "Hi", 1},                   // an empty actor: an empty line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.actor) + " / " + c.line);
        m = ModuleState{};
        m.UseSeperator = m.BoxUseSeperator[0] = m.BoxUseSeperator[1] = c.separator ? -1 : 0;
        m.TranscriptStyle.SeperatorChar = m.BoxStyles[0].SeperatorChar =
            m.BoxStyles[1].SeperatorChar = c.separator ? c.separator : "";
        AddTurn("Ben", {"Hello."});
        AddTurn(c.actor, {c.line});
        transcript.SetRichText(builder.CreateRTFText(10, 0, 0, m.TranscriptTurnTexts,
                                                     m.TranscriptStyle, m.UseSeperator));
        const std::int32_t turnStart = std::int32_t(transcript.text.find("Hello.\n")) + 7;
        LocateTranscriptSentences(platform, transcript, m);
        ASSERT_EQ(transcript.links.size(), 2u);
        EXPECT_EQ(transcript.links[1].start, turnStart + c.start);
        EXPECT_EQ(m.SpeakerTable[1].HilightStart, turnStart + c.start);
        EXPECT_EQ(m.SpeakerTable[1].ActorLine, 2);
        EXPECT_EQ(m.SpeakerTable[1].LineStart, 3);
        Page();
        EXPECT_EQ(m.BoxAllTurns[0]->Find("1")->HilightStart(), turnStart + c.start);
        EXPECT_EQ(m.BoxAllTurns[1]->Find("1")->ActorLine(), 2);
    }
}

// Each box holds the whole turns that fit it, actor lines included, so that its last sentence
// is never below it: ten one-line turns (two lines each with the actor) in five-line boxes.
TEST_F(LocatePagesTest, EveryBoxHoldsTheWholeTurnsThatFitActorLinesIncluded) {
    struct Case {
        std::vector<int> turnLines;  // sentences a turn
        std::vector<int> perBox;     // turns a box, in box order
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}},
        {{3, 1, 2, 1, 1}, {1, 2, 2}},  // 4, 2, 3, 2 and 2 lines
        {{4, 1, 4}, {1, 1, 1}},        // two turns that fill a box each
    };
    for (const Case& c : cases) {
        m = ModuleState{};
        int sentence = 0;
        for (std::size_t t = 0; t < c.turnLines.size(); ++t) {
            std::vector<std::string> lines;
            for (int i = 0; i < c.turnLines[t]; ++i)
                lines.push_back("Line " + std::to_string(sentence++) + ".");
            AddTurn(t % 2 ? "Ben" : "Anna", lines);
        }
        Page();
        std::vector<int> perBox;
        for (const PageRecord& page : m.PageTable) {
            for (int b = 0; b < 2; ++b) {
                if (!page.BoxSentences[b]) continue;
                const std::string& text = page.BoxText[b];
                const auto lines = std::count(text.begin(), text.end(), '\n');
                EXPECT_LE(lines, 5) << "box text:\n" << text;
                std::istringstream in(text);
                int actors = 0;
                for (std::string line; std::getline(in, line);)
                    actors += line == "Anna" || line == "Ben";
                perBox.push_back(actors);
            }
        }
        EXPECT_EQ(perBox, c.perBox);
    }
}

TEST_F(LocatePagesTest, NoTurnsMeanNoPages) {
    Page();
    EXPECT_TRUE(m.PageTable.empty());
    EXPECT_EQ(m.BoxAllTurns[0]->Count(), 0);
}

}  // namespace
}  // namespace orvane
