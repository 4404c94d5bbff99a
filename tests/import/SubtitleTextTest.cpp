// Timestamps, cue markup and speakers: the pieces the importer reads subtitles with.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "authoring/CueText.h"
#include "authoring/LessonWriter.h"
#include "authoring/Subtitles.h"
#include "authoring/Timestamp.h"

namespace orvane {
namespace {

TEST(Timestamp, ReadsSrtAndWebVttFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> ms;
    } cases[] = {
        {"00:00:01,000", 1000},
        {"00:01:02,500", 62500},
        {"01:02.500", 62500},      // WebVTT without hours
        {"1:00:01.000", 3601000},  // one-digit hours
        {"100:00:00.000", 360000000},
        {"00:00:00.5", 500},  // short fractions are tenths and hundredths
        {"00:00:00.05", 50},
        {"00:00:59.999", 59999},
        {"00:00:60.000", std::nullopt},  // seconds below 60
        {"00:60:00.000", std::nullopt},
        {"00:00:01", std::nullopt},  // no fraction
        {"00:00:01.", std::nullopt},
        {"00:00:01.0000", std::nullopt},
        {"0:0:01.000", std::nullopt},  // minutes are two digits
        {"00:1.000", std::nullopt},
        {"01.000", std::nullopt},  // minutes are needed
        {" 00:00:01.000", std::nullopt},
        {"-00:00:01.000", std::nullopt},
        {"aa:00:01.000", std::nullopt},
        {"", std::nullopt},
        {"99999999999:00:00.000", std::nullopt},  // hours past anything a clip holds
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTimestamp(c.text), c.ms) << c.text;
}

TEST(Timestamp, PositionsInSecondsDropTrailingZerosAndInMillisecondsAreWhole) {
    EXPECT_EQ(FormatPosition(1500, TimeUnit::Seconds), "1.5");
    EXPECT_EQ(FormatPosition(3250, TimeUnit::Seconds), "3.25");
    EXPECT_EQ(FormatPosition(5000, TimeUnit::Seconds), "5");
    EXPECT_EQ(FormatPosition(7, TimeUnit::Seconds), "0.007");
    EXPECT_EQ(FormatPosition(1500, TimeUnit::Milliseconds), "1500");
}

TEST(CueText, LexerTokensGiveTheLineBack) {
    std::string line = "<v.loud Anna>{\\an8}Hi &amp; <c.x>bye</c> a < b {x} &bogus; &#233;";
    std::string back;
    for (const CueToken& t : LexCueLine(line)) back += t.raw;
    EXPECT_EQ(back, line);
}

TEST(CueText, MarkupIsRemovedAndWhatLooksLikeMarkupButIsNotStays) {
    struct Case {
        const char* line;
        const char* text;
    } cases[] = {
        {"<i>Hello</i> <b>world</b>", "Hello world"},
        {"{\\an8}Top line", "Top line"},
        {"<c.yellow.bg_blue>Coloured</c>", "Coloured"},
        {"<font color=\"#ff0000\">Red</font>", "Red"},
        {"<00:00:01.000>Karaoke <00:00:01.500>words", "Karaoke words"},
        {"Tom &amp; Jerry &lt;3 &quot;q&quot; &#233;&#xE9;", "Tom & Jerry <3 \"q\" éé"},
        {"a&nbsp;b&lrm;c", "a bc"},
        {"one&#10;two&#x0D;three&#9;four&#127;", "one two three four"},  // no line break
        {"Tom & Jerry", "Tom & Jerry"},                                  // a bare '&' is text
        {"&bogus; &#0; &#xD800;", "&bogus; &#0; &#xD800;"},              // no such characters
        {"a < b and c > d", "a < b and c > d"},  // '<' and a blank is no tag
        {"<unclosed", "<unclosed"},
        {"{not an override}", "{not an override}"},
        {"{\\an8 never closed", "{\\an8 never closed"},
        {"  spaced \t out  ", "spaced out"},
        {"<ruby>漢<rt>kan</rt></ruby>字", "漢字"},
        {"<i></i>", ""},
    };
    for (const Case& c : cases) {
        auto lines = CleanCueLines({c.line});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.text) << c.line;
    }
}

TEST(CueText, AVoiceHoldsAcrossLinesUntilItIsClosedOrReplaced) {
    auto lines = CleanCueLines(
        {"<v Anna>One", "Two</v>", "Three", "<v.loud Ben Lee>Four", "<v Cleo><i>", "Five"});
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].voice, "Anna");
    EXPECT_EQ(lines[1].voice, "Anna");  // closed after the text of the line
    EXPECT_EQ(lines[2].voice, std::nullopt);
    EXPECT_EQ(lines[3].voice, "Ben Lee");
    EXPECT_EQ(lines[4].voice, std::nullopt);  // a line without text has no voice
    EXPECT_EQ(lines[5].voice, "Cleo");
}

TEST(CueText, SpeakerPrefixes) {
    struct Case {
        const char* line;
        std::optional<std::string> speaker;
        const char* text;
    } cases[] = {
        {"ANNA: Hello", "ANNA", "Hello"},
        {"Anna: Hello", "Anna", "Hello"},
        {"- BEN: Hi", "BEN", "Hi"},
        {"- Hi", std::nullopt, "Hi"},
        {"Dr. Ben Lee: Yes", "Dr. Ben Lee", "Yes"},
        {"JOSÉ: Olá", "JOSÉ", "Olá"},
        {"MAN:", "MAN", ""},
        {"10:30 sharp", std::nullopt, "10:30 sharp"},
        {"Note:that", std::nullopt, "Note:that"},
        {"One two three four: no", std::nullopt, "One two three four: no"},
        {"It is 5: no", std::nullopt, "It is 5: no"},
        {": nothing", std::nullopt, ": nothing"},
        {"-BEN: Hi", std::nullopt, "-BEN: Hi"},
        // Captions' other marks: a name in capitals in brackets, and ">>" for a new speaker.
        {"[ANNA] Hello", "ANNA", "Hello"},
        {"- (DR. LEE) Yes", "DR. LEE", "Yes"},
        {">> BEN: Hi", "BEN", "Hi"},
        {">> Hi", std::nullopt, "Hi"},
        {"[laughs] Hello", std::nullopt, "[laughs] Hello"},
        {"(Anna) Hello", std::nullopt, "(Anna) Hello"},
        {"[ANNA]", std::nullopt, "[ANNA]"},
        {"[ANNA]Hello", std::nullopt, "[ANNA]Hello"},
        {"[CT TIP] Hello", std::nullopt, "[CT TIP] Hello"},
        {"[ONE TWO THREE FOUR] no", std::nullopt, "[ONE TWO THREE FOUR] no"},
    };
    for (const Case& c : cases) {
        SpeakerSplit s = SplitSpeaker(c.line);
        EXPECT_EQ(s.speaker, c.speaker) << c.line;
        EXPECT_EQ(s.text, c.text) << c.line;
    }
    EXPECT_EQ(SplitSpeaker("- Note: bring it", false).text, "Note: bring it");
    EXPECT_TRUE(SplitSpeaker(">> Hi").change);
    EXPECT_FALSE(SplitSpeaker("- Hi").change);
}

TEST(Subtitles, FormatAndBlocksAreFoundWhateverTheLineBreaks) {
    SubtitleFile vtt = ParseSubtitles("WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nHi\r\n");
    EXPECT_EQ(vtt.format, SubtitleFormat::WebVtt);
    ASSERT_EQ(vtt.cues.size(), 1u);
    EXPECT_EQ(vtt.cues[0].line, 3);
    EXPECT_EQ(vtt.cues[0].lines, std::vector<std::string>{"Hi"});

    // An SRT block without its number, an arrow touching the times, blank lines made of
    // blanks, and a block that is no cue.
    SubtitleFile srt = ParseSubtitles(
        "00:00:01,000-->00:00:02,000\nA\n \t\n2\n00:00:03,000 --> 00:00:04,000\nB\nC\n\nstray\n");
    EXPECT_EQ(srt.format, SubtitleFormat::Srt);
    ASSERT_EQ(srt.cues.size(), 2u);
    EXPECT_EQ(srt.cues[0].endMs, 2000);
    EXPECT_EQ(srt.cues[1].lines, (std::vector<std::string>{"B", "C"}));
    ASSERT_EQ(srt.warnings.size(), 1u);
    EXPECT_EQ(srt.warnings[0].line, 9);

    // Cues without the blank line between them, and a text line that merely holds an arrow.
    SubtitleFile run = ParseSubtitles(
        "1\n00:00:01,000 --> 00:00:02,000\nA -> B --> C\n2\n00:00:03,000 --> 00:00:04,000\nD\n"
        "00:00:05,000 --> 00:00:06,000\nE\n");
    ASSERT_EQ(run.cues.size(), 3u);
    EXPECT_EQ(run.cues[0].lines, std::vector<std::string>{"A -> B --> C"});
    EXPECT_EQ(run.cues[1].line, 5);
    EXPECT_EQ(run.cues[1].lines, std::vector<std::string>{"D"});
    EXPECT_EQ(run.cues[2].startMs, 5000);
    ASSERT_EQ(run.warnings.size(), 2u);
    EXPECT_EQ(run.warnings[0].line, 5);

    // "WEBVTTX" is no WebVTT header.
    EXPECT_EQ(ParseSubtitles("WEBVTTX\n").format, SubtitleFormat::Srt);
}

TEST(Sentences, LinesShareTheCueSpanByLengthAndTheLastEndsWithTheCue) {
    SubtitleFile f;
    f.cues.push_back({1, 1000, 2000, {"ANNA: abc", "abcdefg"}});
    ImportedLesson l = MakeSentences(f, {});
    ASSERT_EQ(l.sentences.size(), 2u);
    EXPECT_EQ(l.sentences[0].actor, "ANNA");
    EXPECT_EQ(l.sentences[1].actor, "ANNA");  // the line before names the speaker
    EXPECT_EQ(l.sentences[0].startMs, 1000);
    EXPECT_EQ(l.sentences[0].endMs, 1300);
    EXPECT_EQ(l.sentences[1].startMs, 1300);
    EXPECT_EQ(l.sentences[1].endMs, 2000);
}

// Subtitles name a speaker where the speaker changes: a cue that names none goes on with the
// speaker named last, also across cues; a dialogue dash after the first line of a cue, or
// ">>", is someone else, unnamed.
TEST(Sentences, ALineThatNamesNoSpeakerIsTheSpeakerNamedLast) {
    struct Case {
        std::vector<std::vector<std::string>> cues;
        std::vector<std::string> actors;
        std::vector<int> warnedCues;  // the cues (from 0) warned of an unnamed dash line
    };
    const Case cases[] = {
        {{{"ANNA: Hello."}, {"How are you?"}, {"BEN: Fine."}, {"And you?"}},
         {"ANNA", "ANNA", "BEN", "BEN"},
         {}},
        {{{"Before any name."}, {"ANNA: Hi."}}, {"Speaker", "ANNA"}, {}},
        {{{"<v Anna>Hallo!</v>"}, {"Wie geht's?"}}, {"Anna", "Anna"}, {}},
        // The first dashed line goes on with the speaker before; the second is someone else.
        {{{"ANNA: Hello."}, {"- Who is there?", "- It's me."}, {"Come in."}},
         {"ANNA", "ANNA", "Speaker", "Speaker"},
         {1}},
        {{{"- BEN: Yes.", "- ANNA: No."}, {"- Maybe.", "- CY: Never."}},
         {"BEN", "ANNA", "ANNA", "CY"},
         {}},
        // ">>" marks a new speaker wherever it stands; a bracketed name is a name.
        {{{"ANNA: Hi."}, {">> Who is it?"}, {"Me."}, {"(BEN) Oh."}, {"Come in."}},
         {"ANNA", "Speaker", "Speaker", "BEN", "BEN"},
         {1}},
        // Nobody named anywhere: nothing to warn of.
        {{{"- Hi.", "- Hello."}}, {"Speaker", "Speaker"}, {}},
    };
    for (const Case& c : cases) {
        SubtitleFile f;
        std::int64_t at = 0;
        for (const auto& lines : c.cues) {
            f.cues.push_back({int(f.cues.size()) * 4 + 2, at, at + 1000, lines});
            at += 1000;
        }
        ImportedLesson l = MakeSentences(f, {});
        std::vector<std::string> actors;
        for (const ImportedSentence& s : l.sentences) actors.push_back(s.actor);
        EXPECT_EQ(actors, c.actors) << c.cues[0][0];
        std::vector<int> warned;
        for (const ImportWarning& w : l.warnings) {
            warned.push_back((w.line - 2) / 4);
            EXPECT_NE(w.text.find("marks another speaker"), std::string::npos) << w.text;
        }
        EXPECT_EQ(warned, c.warnedCues) << c.cues[0][0];
    }
}

// Whatever the bytes, reading them as subtitles and making sentences neither crashes nor
// makes a script line that is not one line.
TEST(Subtitles, RandomBytesNeverBreakTheReader) {
    std::mt19937 rng(12345);
    const std::string alphabet = "0123456789:,.-> \n\r\t<>/{}\\&;#xvbiWEBVTTNOTEab\xC3\xA9\xFF";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int n = int(rng() % 200);
        for (int k = 0; k < n; ++k) text += alphabet[rng() % alphabet.size()];
        if (round % 3 == 0) text = "00:00:01.000 --> 00:00:02.000\n" + text;
        ImportedLesson l = MakeSentences(ParseSubtitles(text), {});
        std::string script = WriteLessonScript("v.webm", l.sentences, TimeUnit::Seconds);
        std::size_t lines = 0;
        for (char c : script) lines += c == '\n';
        EXPECT_EQ(lines, 1 + 4 * l.sentences.size());
        EXPECT_EQ(script.find('\r'), std::string::npos);
    }
}

}  // namespace
}  // namespace orvane
