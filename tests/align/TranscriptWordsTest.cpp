// The pieces of orvane-align that need no recogniser: the transcript, the spoken words, the
// espeak-ng phones and the final timing of the sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/AlignTiming.h"
#include "authoring/EspeakPhones.h"
#include "authoring/SpokenWords.h"
#include "authoring/Transcript.h"
#include "course/TextDecoding.h"

namespace orvane {
namespace {

// Flattens the parsed sentences into one string, a row of "line actor: text" for each, so that one
// comparison covers number, speaker, text and order. A missing or surplus sentence shows as a
// missing or surplus row.
std::string Show(const std::vector<TranscriptSentence>& sentences) {
    std::string out;
    for (const TranscriptSentence& s : sentences)
        out += std::to_string(s.line) + " " + s.actor + ": " + s.text + "\n";
    return out;
}

// The expected number is that of the line the words stand on, not of the line that names the
// speaker: "ANNA:\nHello." gives 2, since the name alone makes no sentence. Blank lines make none
// either but still count, and a speaker holds until the next name.
TEST(Transcript, SpeakersContinuationBlankLinesAndLineNumbers) {
    struct Case {
        const char* name;
        // A std::string and not a const char*, because one case holds a zero byte: it is built
        // with its length, 11, or the text would end at that byte and lose the "b".
        std::string text;
        std::string sentences;
    } cases[] = {
        {"turns", "ANNA: Hello.\nHow are you?\nBEN: Fine.\n",
         "1 ANNA: Hello.\n2 ANNA: How are you?\n3 BEN: Fine.\n"},
        {"before any name", "Hello.\nANNA: Hi.\n", "1 Speaker: Hello.\n2 ANNA: Hi.\n"},
        {"blank lines keep the numbering", "\n  \nANNA: One.\n\n\t\nTwo.\n",
         "3 ANNA: One.\n6 ANNA: Two.\n"},
        {"a name alone names the lines below", "ANNA:\nHello.\nDr. Ben Lee:\nHi.\n",
         "2 ANNA: Hello.\n4 Dr. Ben Lee: Hi.\n"},
        {"a colon that names no one", "10:30 is late.\nNote:that stays\n",
         "1 Speaker: 10:30 is late.\n2 Speaker: Note:that stays\n"},
        {"blanks folded, dashes dropped", "ANNA:   Good \t morning!  \n- Hi there.\r\n",
         "1 ANNA: Good morning!\n2 ANNA: Hi there.\n"},
        {"line breaks of every kind", "A: one\r\ntwo\rthree\n", "1 A: one\n2 A: two\n3 A: three\n"},
        {"control characters are blanks", std::string("ANNA: a\x01z\0b", 11), "1 ANNA: a z b\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(ParseTranscript(c.text)), c.sentences) << c.name;
}

// The same sentence in two encodings must come out as the same UTF-8 text. The first form also
// opens with a byte order mark, which must not become part of the speaker's name.
TEST(Transcript, ReadsUtf8AndWindows1252AsTheCourseReaderDoes) {
    std::string utf8 =
        "\xEF\xBB\xBFRen\xC3\xA9"
        ": Caf\xC3\xA9 cr\xC3\xA8me.\n";
    // Here \xE9 stands before a colon, which cannot follow it in UTF-8, so these bytes do not pass
    // for UTF-8 and have to be read as Windows-1252.
    std::string cp1252 = "Ren\xE9: Caf\xE9 cr\xE8me.\n";
    std::string want = "1 Ren\xC3\xA9: Caf\xC3\xA9 cr\xC3\xA8me.\n";
    EXPECT_EQ(Show(ParseTranscript(DecodeCourseText(utf8))), want);
    EXPECT_EQ(Show(ParseTranscript(DecodeCourseText(cp1252))), want);
}

// Joins the words with single spaces. The space goes before a word, and only when something is
// already there, so a sentence without words gives "" and no stray blank.
std::string Words(const std::string& sentence) {
    std::string out;
    for (const std::string& w : SpokenWords(sentence)) out += (out.empty() ? "" : " ") + w;
    return out;
}

// An apostrophe stays inside a word ("isn't") and goes at its edges ("dogs'", "'twas"). A hyphen
// or slash parts words, while signs such as & and % become words. A bracketed note is dropped with
// its contents, but only if the bracket is closed; otherwise the words after it are kept.
TEST(SpokenWords, PunctuationCaseHyphensAndApostrophes) {
    struct Case {
        const char* text;
        const char* words;
    } cases[] = {
        {"Good morning, Anna!", "good morning anna"},
        {"\"Well-known\" -- isn't it?", "well known isn't it"},
        {"The dogs' bowls, 'twas said.", "the dogs bowls twas said"},
        {"Don\xE2\x80\x99t stop\xE2\x80\xA6 now", "don't stop now"},  // typographic marks
        {"and/or", "and or"},
        {"Tom & Jerry: 50% off + more @ home", "tom and jerry fifty percent off plus more at home"},
        {"CAF\xC3\x89 \xC3\x89L\xC3\x88VE", "caf\xC3\xA9 \xC3\xA9l\xC3\xA8ve"},  // Latin-1 lowered
        {"Hello [CT a culture tip] there [laughs]", "hello there"},
        {"an unclosed [bracket", "an unclosed bracket"},
        {"...!?", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
}

// The form of a number chooses its reading: 1990 is read in pairs as a year, 1,250,000 as a
// quantity because of its commas, and 007 digit by digit because of its leading zeros. Twenty
// digits run past the trillions and are read digit by digit too. "No." is "number" before a figure
// but stays "no" at the end of a sentence.
TEST(SpokenWords, NumbersTimesAmountsAndAbbreviations) {
    struct Case {
        const char* text;
        const char* words;  // the likeliest reading
    } cases[] = {
        {"3 apples", "three apples"},
        {"21 and 105", "twenty one and one hundred five"},
        {"1,250,000", "one million two hundred fifty thousand"},
        {"It was 1990.", "it was nineteen ninety"},
        {"in 1905 and 2024", "in nineteen oh five and twenty twenty four"},
        {"the year 2005", "the year two thousand five"},
        {"1900", "nineteen hundred"},
        {"3.14", "three point one four"},
        {"at 10:30", "at ten thirty"},
        {"at 9:05", "at nine oh five"},
        {"at 7:00", "at seven o'clock"},
        {"the 1st, 2nd, 3rd and 22nd", "the first second third and twenty second"},
        {"the 12th and 40th", "the twelfth and fortieth"},
        {"the 1960s", "the nineteen sixties"},
        {"$5 and $1", "five dollars and one dollar"},
        {"$5.50", "five dollars fifty"},
        {"\xC2\xA3"
         "20",
         "twenty pounds"},
        {"007", "zero zero seven"},
        {"Mr. Smith and Mrs Jones met Dr. Who", "mister smith and missus jones met doctor who"},
        {"St. Paul, etc.", "saint paul et cetera"},
        {"No. 5", "number five"},
        {"Say no.", "say no"},
        {"e.g. this, i.e. that", "for example this that is that"},
        {"at 5 p.m.", "at five p m"},
        {"the U.S. team", "the u s team"},
        {"12345678901234567890",
         "one two three four five six seven eight nine zero one two "
         "three four five six seven eight nine zero"},
    };
    for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(SpokenWords, AmbiguousNumbersOfferTheOtherReadings) {
    // The readings are returned by value, so they outlive the temporary list of tokens. With
    // at(0), a text that yields no token throws and fails the test.
    auto readings = [](const char* text) { return SpokenTokens(text).at(0).readings; };
    // The vectors are compared in order: the likeliest reading comes first, the one that the words
    // of a whole sentence use, and the alternatives follow.
    EXPECT_EQ(readings("1990"),
              (std::vector<std::string>{"nineteen ninety", "one thousand nine hundred ninety",
                                        "one thousand nine hundred and ninety"}));
    EXPECT_EQ(readings("10:00"), (std::vector<std::string>{"ten o'clock", "ten", "ten hundred"}));
    EXPECT_EQ(readings("007"), (std::vector<std::string>{"zero zero seven", "oh oh seven"}));
    // The token keeps the form in the text, capital and full stop included, although it is spoken
    // as "mister".
    EXPECT_EQ(SpokenTokens("Mr. Smith").at(0).written, "Mr.");
}

TEST(SpokenWords, SpellNumberAcrossGroups) {
    struct Case {
        std::uint64_t n;
        // Puts "and" before a last part below one hundred: 101 becomes "one hundred and one" and
        // 1005 "one thousand and five".
        bool british;
        const char* words;
    } cases[] = {
        {0, false, "zero"},
        {13, false, "thirteen"},
        {100, false, "one hundred"},
        {101, true, "one hundred and one"},
        {1005, true, "one thousand and five"},
        {999999999999999ull, false,
         "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred "
         "ninety nine million nine hundred ninety nine thousand nine hundred ninety nine"},
        {1000000000000000ull, false,
         "one zero zero zero zero zero zero zero zero zero zero zero zero zero zero zero"},
    };
    // The last two cases sit on either side of a limit: fifteen digits are still spelled in groups
    // up to the trillions, while 10 to the 15th is read digit by digit, a one and fifteen zeros.
    for (const Case& c : cases) EXPECT_EQ(SpellNumber(c.n, c.british), c.words) << c.n;
}

// Underscores part the phones and a space parts the words; the result has one space between phones
// and no mark where a word ends. Stress marks are dropped. One espeak phone can become two, as A@
// becomes AA R and @L becomes AH L, and signs that map to nothing leave an empty string.
TEST(EspeakPhones, MapsToCmuPhones) {
    struct Case {
        const char* espeak;
        const char* cmu;
    } cases[] = {
        {"h_@_l_'oU", "HH AH L OW"},
        {"z_'a_n_z_I2_b_,A@", "Z AE N Z IH B AA R"},
        {"'O@_v_eI_n", "AO R V EY N"},
        {"dZ_'V_dZ", "JH AH JH"},
        {"b_'0_t#_@L", "B AA T AH L"},
        {"T_'I_N D_'I_s", "TH IH NG DH IH S"},  // two words
        {"?_'a_t", "AE T"},                     // the glottal stop has no CMU phone
        {"'~~", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EspeakToCmuPhones(c.espeak), c.cmu) << c.espeak;
}

TEST(AlignTiming, PausesAreLongQuietRuns) {
    // 10 ms frames: speech at -20 dB, quiet at -60 dB.
    std::vector<double> levels;
    // Appends a run of equal levels. The count is an int and the level a double, which picks the
    // insert overload that takes a count and a value.
    auto add = [&](int frames, double db) { levels.insert(levels.end(), frames, db); };
    add(30, -60);  // 300 ms
    add(50, -20);
    add(10, -60);  // 100 ms: too short
    add(50, -20);
    add(20, -60);  // 200 ms
    add(40, -20);
    // The second argument is the shortest pause in milliseconds: the runs of 300 and 200 ms pass
    // 150, the one of 100 ms does not.
    std::vector<Pause> pauses = FindPauses(levels, 150);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].startMs, 0);
    EXPECT_EQ(pauses[0].endMs, 300);
    // The frames before this run last 300 + 500 + 100 + 500 = 1400 ms. The 200 ms run then ends at
    // 1600, where speech begins again, so an end is exclusive.
    EXPECT_EQ(pauses[1].startMs, 1400);
    EXPECT_EQ(pauses[1].endMs, 1600);
    EXPECT_TRUE(FindPauses(std::vector<double>(100, -30)).empty());  // no range, no pauses
    EXPECT_TRUE(FindPauses({}).empty());
}

TEST(AlignTiming, EdgesMoveOntoNearPausesOnly) {
    // Pauses at [0, 1000) and [3000, 4000) and [6000, 7000).
    std::vector<Pause> pauses = {{0, 1000}, {3000, 4000}, {6000, 7000}};
    struct Case {
        const char* name;
        std::int64_t start, end;  // as recognised
        std::int64_t wantStart, wantEnd;
        // Whether either edge leaves a doubt. 950 + 24 = 974 lies 26 ms inside the first pause and
        // moves to 1000 without one, but 700 + 24 = 724 has to move 276 ms and is doubted. An end
        // at 2880 reaches the pause at 3000, while one at 2700 stays where it is.
        bool doubt;
    } cases[] = {
        // The start's bias (24 ms) is added first.
        {"inside reach", 950, 3040, 1000, 3000, false},
        {"speech edges near", 1020, 2970, 1000, 3000, false},
        {"deep inside a pause: moved out, with a doubt", 700, 3300, 1000, 3000, true},
        {"start far in speech, uncovered", 1276, 3000, 1300, 3000, true},
        {"end far in speech, uncovered", 976, 2700, 1000, 2700, true},
        {"a weak last sound reaches the next pause", 976, 2880, 1000, 3000, false},
        {"start a blip before a pause", 2940, 5000, 4000, 5000, true},
        {"end a blip after a pause", 1976, 4050, 2000, 3000, true},
    };
    for (const Case& c : cases) {
        RecognisedSentence r;
        r.found = true;
        r.startMs = c.start;
        r.endMs = c.end;
        // With 20 phones the wanted spans come to between 50 and 100 ms a phone, so the undoubted
        // cases are not doubted for their length.
        r.phones = 20;
        auto timed = FinishTiming({r}, pauses, 8000);
        ASSERT_EQ(timed.size(), 1u);
        EXPECT_EQ(timed[0].startMs, c.wantStart) << c.name;
        EXPECT_EQ(timed[0].endMs, c.wantEnd) << c.name;
        EXPECT_EQ(!timed[0].doubts.empty(), c.doubt) << c.name;
    }
}

TEST(AlignTiming, UnfoundSentencesShareTheGapAndOutliersAreDoubted) {
    std::vector<RecognisedSentence> r(6);
    // Fills in a recognised sentence. The 24 ms are taken off the start because FinishTiming adds
    // them back, so the caller can write the start it expects in the result.
    auto found = [&](std::size_t k, std::int64_t s, std::int64_t e, double score, int phones) {
        r[k].found = true;
        r[k].startMs = s - 24;
        r[k].endMs = e;
        r[k].scorePerFrame = score;
        r[k].phones = phones;
    };
    found(0, 1000, 2000, -18, 12);
    r[1].phones = 10;  // not found: shares 2000..4000 with sentence 2
    r[2].phones = 30;
    found(3, 4000, 5000, -19, 12);
    found(4, 5500, 6400, -40, 12);   // a poor match
    found(5, 7000, 12000, -17, 12);  // far too long for its phones
    r[5].missingWords = {"Zyx"};
    // No pauses are given, so the edges stay as recognised and only the sharing and the doubts are
    // tested.
    auto t = FinishTiming(r, {}, 15000);
    EXPECT_EQ(t[1].startMs, 2000);
    // The gap of 2000 ms is shared by phones, 10 to 30: a quarter, 500 ms, goes to sentence 1 and
    // the other 1500 ms to sentence 2.
    EXPECT_EQ(t[1].endMs, 2500);
    EXPECT_EQ(t[2].startMs, 2500);
    EXPECT_EQ(t[2].endMs, 4000);
    EXPECT_EQ(t[1].confidence, 0);
    ASSERT_EQ(t[1].doubts.size(), 1u);
    EXPECT_NE(t[1].doubts[0].find("not found"), std::string::npos);
    EXPECT_TRUE(t[0].doubts.empty());
    EXPECT_TRUE(t[3].doubts.empty());
    EXPECT_GT(t[0].confidence, 0.9);
    ASSERT_EQ(t[4].doubts.size(), 1u);
    EXPECT_NE(t[4].doubts[0].find("matches its words poorly"), std::string::npos);
    EXPECT_LT(t[4].confidence, 0.5);
    // The missing word comes before the length. 5000 ms for 12 phones is over 400 ms each, against
    // some 83 in sentence 0, which has no doubt.
    ASSERT_EQ(t[5].doubts.size(), 2u);
    EXPECT_NE(t[5].doubts[0].find("Zyx"), std::string::npos);
    EXPECT_NE(t[5].doubts[1].find("long for its 12 phones"), std::string::npos);
}

TEST(AlignTiming, SentencesNeverOverlapAndKeepALength) {
    std::vector<RecognisedSentence> r(2);
    for (auto& s : r) {
        s.found = true;
        s.phones = 10;
    }
    r[0].startMs = 1000;
    r[0].endMs = 2100;
    r[1].startMs = 2000 - 24;
    r[1].endMs = 3000;
    auto t = FinishTiming(r, {}, 4000);
    EXPECT_EQ(t[0].endMs, t[1].startMs);
    // The first sentence ends at 2100 and the second starts at 2000 once the bias is added; the
    // overlap is halved and both meet at 2050.
    EXPECT_EQ(t[0].endMs, 2050);
    // Nothing placed at all: the clip is shared out.
    std::vector<RecognisedSentence> none(2);
    auto g = FinishTiming(none, {}, 1000);
    // Only the outer edges are checked, the start of the clip and its end, not where the two
    // sentences meet.
    EXPECT_EQ(g[0].startMs, 0);
    EXPECT_EQ(g[1].endMs, 1000);
}

}  // namespace
}  // namespace orvane
