// orvane-align on clips of synthetic speech with known sentence edges: the timing, the
// warnings for a sentence that is not spoken, the files it writes and refuses to write.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AlignCommand.h"
#include "AtomicFile.h"
#include "ClipAudio.h"
#include "SlowAudio.h"
#include "SpokenClip.h"
#include "authoring/LessonProblems.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A tool the test needs: CI installs it, so there its absence fails the test.
#define NEED_PROGRAM(name)                                                           \
    do {                                                                             \
        if (!FindProgram(name)) {                                                    \
            const char* ci = std::getenv("CI");                                      \
            if (ci && std::string(ci) == "true") FAIL() << name " is not installed"; \
            GTEST_SKIP() << name " is not installed";                                \
        }                                                                            \
    } while (0)

// The whole file, bytes unchanged (binary, so CR LF stays). A file that cannot be opened reads as
// an empty string, not as an error.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
    int status;
    std::string out, err;
};
// Runs the command inside the test's process, with string streams in place of the two outputs, so
// that the script and the messages can be checked apart.
Outcome Align(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunAlignCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// The AVSTART and AVEND values of a script in seconds, in order.
std::vector<std::pair<double, double>> Spans(const std::string& script) {
    std::vector<std::pair<double, double>> out;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        // Each AVSTART opens a new pair and AVEND fills in the latest one, so a sentence without
        // an AVEND keeps an end of 0. The figures are taken as written: a script made with
        // --time-format 1 gives milliseconds.
        if (line.rfind("AVSTART ", 0) == 0) out.push_back({std::stod(line.substr(8)), 0});
        if (line.rfind("AVEND ", 0) == 0 && !out.empty())
            out.back().second = std::stod(line.substr(6));
    }
    return out;
}

// The clip and its transcript are made once and shared by the tests of this fixture. A test may
// add files of its own to dir_, but must leave clip.wav and talk.txt as they are, or the tests
// after it measure against the wrong input.
class AlignClip : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Leaves dir_ empty and made_ false; SetUp then skips or fails each test on the missing
        // program before it looks at made_.
        if (!FindProgram("espeak-ng")) return;
        char pattern[] = "/tmp/orvane-align-test-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // Three voices by turns; a made-up name the dictionary lacks.
        lines_ = testing::DialogueLines(9);
        lines_[4].text = "Her train from Zorbleck arrives at 10:30.";
        testing::SpokenClipOptions options;
        options.seed = 7;
        // A failure is only recorded here; SetUp reports it with error_ for each test. clip_
        // receives the known edges the timings are compared with.
        made_ = testing::MakeSpokenClip(lines_, options, dir_ + "/lines", dir_ + "/clip.wav", clip_,
                                        error_);
        std::ofstream t(dir_ + "/talk.txt", std::ios::binary);
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            // A name on every second sentence only: 1 and 2 are Anna's, 3 and 4 Ben's, 5 and 6
            // Anna's again. The lines without a name check that the speaker carries over.
            if (k % 2 == 0) t << (k % 4 == 0 ? "ANNA: " : "BEN: ");
            t << lines_[k].text << "\n";
            if (k == 3) t << "\n";  // a blank line between turns
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // dir_ is empty when the set-up returned early. The error code keeps a failed removal from
        // throwing.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        // The macro returns from SetUp when it skips or fails, and googletest then does not run
        // the test's body.
        NEED_PROGRAM("espeak-ng");
        ASSERT_TRUE(made_) << error_;
    }
    // The transcript's line of sentence k (the blank line after the fourth counts).
    static int LineOf(std::size_t k) { return int(k) + 1 + (k > 3 ? 1 : 0); }

    // Static because the suite's set-up is a static function that runs before any test object
    // exists; each test gets a new object but the same clip.
    static std::string dir_, error_;
    static std::vector<testing::SpokenLine> lines_;
    static testing::SpokenClip clip_;
    static bool made_;
};
std::string AlignClip::dir_, AlignClip::error_;
std::vector<testing::SpokenLine> AlignClip::lines_;
testing::SpokenClip AlignClip::clip_;
bool AlignClip::made_ = false;

TEST(AlignCommand, HelpPrintsTheUsageAndReadsNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"no-such.webm", "no-such.txt", "-h"}}) {
        // The second case names two files that do not exist and puts -h last: help must win over
        // the missing inputs, wherever it stands.
        Outcome r = Align(args);
        EXPECT_EQ(r.status, AlignDone) << args.back();
        EXPECT_EQ(r.out, kAlignUsage);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(AlignClip, TimesEverySentenceNearItsKnownEdges) {
    Outcome r = Align({dir_ + "/clip.wav", dir_ + "/talk.txt", "--verbose"});
    EXPECT_EQ(r.status, AlignDone) << r.err;
    // rfind with position 0 can match only at the start, so this is a test for a prefix. VIDEO
    // holds the clip's file name without its folder.
    EXPECT_EQ(r.out.rfind("VIDEO clip.wav\nACTOR ANNA\nTEXT " + lines_[0].text + "\n", 0), 0u)
        << r.out;
    EXPECT_NE(r.out.find("ACTOR BEN\nTEXT " + lines_[2].text), std::string::npos);
    auto spans = Spans(r.out);
    ASSERT_EQ(spans.size(), lines_.size());
    std::vector<double> errors;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        // The script is in seconds here, the known edges in milliseconds.
        double s = std::fabs(spans[k].first * 1000 - double(clip_.startMs[k]));
        double e = std::fabs(spans[k].second * 1000 - double(clip_.endMs[k]));
        EXPECT_LT(s, 250) << "start of sentence " << k + 1;
        EXPECT_LT(e, 250) << "end of sentence " << k + 1;
        errors.push_back(s);
        errors.push_back(e);
    }
    std::sort(errors.begin(), errors.end());
    // Nine sentences give 18 errors, and index 9 is the upper of the two middle ones. A single
    // edge may be off by up to 250 ms, but at least half must be much closer.
    EXPECT_LT(errors[errors.size() / 2], 60) << "median edge error";
    // The run has no warning to give, so a line naming the transcript's first line comes from
    // --verbose.
    EXPECT_NE(r.err.find("talk.txt:1: "), std::string::npos) << r.err;  // --verbose
}

TEST_F(AlignClip, ASentenceThatIsNotSpokenIsAWarningAndTheRestKeepTheirTimes) {
    std::string text = Read(dir_ + "/talk.txt");
    std::size_t third = 0;
    for (int k = 0; k < 3; ++k) third = text.find('\n', third) + 1;
    text.insert(third, "The museum closes early on public holidays.\n");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(dir_ + "/extra.txt", std::ios::binary) << text;
    std::string out = dir_ + "/extra-lesson.txt";
    Outcome r = Align({dir_ + "/clip.wav", dir_ + "/extra.txt", "-o", out, "--time-format", "1"});
    EXPECT_EQ(r.status, AlignWarned) << r.err;
    // The message quotes only the beginning of a long sentence, and names the transcript's line as
    // well as the sentence's number.
    EXPECT_NE(r.err.find("extra.txt:4: warning: sentence 4 \"The museum closes early on public "
                         "holida...\": it was not found in the clip"),
              std::string::npos)
        << r.err;
    // One line of messages in all: the sentences around the missing one must not be warned about.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    std::string script = Read(out);
    EXPECT_NE(script.find("TEXT The museum closes early on public holidays.\n"), std::string::npos);
    auto spans = Spans(script);  // milliseconds
    ASSERT_EQ(spans.size(), lines_.size() + 1);
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        // Sentences 1 to 3 keep their place; from the fourth on they come one later in the script,
        // after the one inserted.
        std::size_t at = k < 3 ? k : k + 1;
        EXPECT_LT(std::fabs(spans[at].first - double(clip_.startMs[k])), 250) << k;
        EXPECT_LT(std::fabs(spans[at].second - double(clip_.endMs[k])), 250) << k;
    }
    // The unspoken sentence lies between its neighbours.
    EXPECT_GE(spans[3].first, spans[2].second);
    EXPECT_LE(spans[3].second, spans[4].first);
    // The doubt is kept beside the script, on the sentence's ACTOR line (VIDEO, then four
    // lines a sentence), for the author's view.
    const std::vector<ScriptDoubt> doubts = ReadDoubts(Read(out + ".doubts"));
    ASSERT_EQ(doubts.size(), 1u);
    EXPECT_EQ(doubts[0].line, 14);
    EXPECT_NE(doubts[0].text.find("it was not found in the clip; its times are a guess between "
                                  "its neighbours (" +
                                  dir_ + "/extra.txt:4)"),
              std::string::npos)
        << doubts[0].text;
    // A run without doubts takes the old ones away.
    Outcome clean =
        Align({dir_ + "/clip.wav", dir_ + "/talk.txt", "-o", out, "--force", "--time-format", "1"});
    // The same output path as before, hence --force. Were the old .doubts file left, it would
    // point at lines of a script that has been replaced.
    EXPECT_EQ(clean.status, AlignDone) << clean.err;
    EXPECT_FALSE(fs::exists(out + ".doubts"));
}

TEST_F(AlignClip, UnspokenSentencesInARowCostOnlyThemselves) {
    const char* const extra[] = {"The museum closes early on public holidays.",
                                 "Tickets are sold at the door.", "Children under five go in free.",
                                 "The guide speaks three languages.", "Photos are not allowed."};
    // Two are let go by the word graph; five need the search without a limit.
    for (std::size_t count : {2u, 5u}) {
        // Starts from the untouched transcript each round, so the second round has five extra
        // sentences and not seven.
        std::string text = Read(dir_ + "/talk.txt");
        std::size_t at = 0;
        for (int k = 0; k < 6; ++k) at = text.find('\n', at) + 1;  // after sentence 5
        // Inserting at one fixed place reverses the order, so the last sentence goes in first and
        // extra[0] ends up on top.
        for (std::size_t e = count; e-- > 0;) text.insert(at, std::string(extra[e]) + "\n");
        std::ofstream(dir_ + "/missing.txt", std::ios::binary | std::ios::trunc) << text;
        Outcome r = Align({dir_ + "/clip.wav", dir_ + "/missing.txt"});
        EXPECT_EQ(r.status, AlignWarned) << r.err;
        EXPECT_EQ(std::size_t(std::count(r.err.begin(), r.err.end(), '\n')), count) << r.err;
        for (std::size_t e = 0; e < count; ++e) {
            std::string where = "missing.txt:" + std::to_string(7 + e) + ": warning: sentence " +
                                std::to_string(6 + e) + " ";
            EXPECT_NE(r.err.find(where), std::string::npos) << count << "\n" << r.err;
        }
        auto spans = Spans(r.out);
        ASSERT_EQ(spans.size(), lines_.size() + count);
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            // With two extra sentences, the clip's sixth (k = 5) is entry 7 of the script; the
            // first five do not move.
            std::size_t in = k < 5 ? k : k + count;
            EXPECT_LT(std::fabs(spans[in].first * 1000 - double(clip_.startMs[k])), 250) << k;
            EXPECT_LT(std::fabs(spans[in].second * 1000 - double(clip_.endMs[k])), 250) << k;
        }
    }
}

TEST_F(AlignClip, ATranscriptFarLongerThanTheClipIsRefused) {
    std::string talk = Read(dir_ + "/talk.txt"), text;
    // 40 copies of nine sentences make 360, against a clip that holds nine. talk.txt ends with a
    // newline, so the copies join cleanly into lines.
    for (int k = 0; k < 40; ++k) text += talk;
    std::ofstream(dir_ + "/long.txt", std::ios::binary) << text;
    Outcome r = Align({dir_ + "/clip.wav", dir_ + "/long.txt"});
    EXPECT_EQ(r.status, AlignCannotRun);
    EXPECT_NE(r.err.find("far more speech than the clip"), std::string::npos) << r.err;
    // A refusal leaves standard output empty, so a caller that redirects it does not get half a
    // script.
    EXPECT_EQ(r.out, "");
}

TEST_F(AlignClip, WritesAtomicallyAndNeverOverAFileWithoutForce) {
    std::string out = dir_ + "/lesson.txt";
    std::ofstream(out) << "an author's own script\n";
    Outcome refused = Align({dir_ + "/clip.wav", dir_ + "/talk.txt", "-o", out});
    EXPECT_EQ(refused.status, AlignCannotRun);
    EXPECT_NE(refused.err.find("is there already (--force replaces it)"), std::string::npos);
    // The refusal is worth something only if the file's old contents are still there.
    EXPECT_EQ(Read(out), "an author's own script\n");

    Outcome forced = Align({dir_ + "/clip.wav", dir_ + "/talk.txt", "-o", out, "--force"});
    EXPECT_EQ(forced.status, AlignDone) << forced.err;
    EXPECT_EQ(Read(out).rfind("VIDEO clip.wav\n", 0), 0u);
    // Looks through the whole folder for names built from the target's, which a temporary file
    // beside it would have. The finished lesson.txt does not match, having no dot before or after
    // its name.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".lesson.txt."), std::string::npos)
            << "a temporary file was left: " << e.path();

    std::string error;
    // From here the writer is called directly. The false forbids replacing, and out is still there
    // from the forced run.
    EXPECT_FALSE(WriteFileAtomically(out, "x", false, error));
    EXPECT_NE(error.find("there already"), std::string::npos);
    EXPECT_TRUE(WriteFileAtomically(out, "new\n", true, error, out + ".bak")) << error;
    EXPECT_EQ(Read(out), "new\n");
    // The backup must hold what out held just before this write, the script of the forced run;
    // this check therefore depends on the steps above being in this order.
    EXPECT_EQ(Read(out + ".bak").rfind("VIDEO clip.wav\n", 0), 0u);
}

TEST_F(AlignClip, SlowAudioFilesAsTheImporterMakesThem) {
    // SetUp has asked only for espeak-ng; making the slow audio needs this program as well.
    NEED_PROGRAM("ffmpeg");
    std::string audio = dir_ + "/audio";
    Outcome r =
        Align({dir_ + "/clip.wav", dir_ + "/talk.txt", "--slow-audio", audio, "--lesson", "talk"});
    EXPECT_EQ(r.status, AlignDone) << r.err;
    // The names are made of the --lesson name and the sentence's number in two digits, counted
    // from 01, so nine sentences end at 09.
    EXPECT_NE(r.out.find("SLOWAUDIO talk-slow-01.wav\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SLOWAUDIO talk-slow-09.wav\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(audio + "/talk-slow-05.wav"));
    // Made already: not replaced, nothing written.
    Outcome again =
        Align({dir_ + "/clip.wav", dir_ + "/talk.txt", "--slow-audio", audio, "--lesson", "talk"});
    // The first run's files are still in the audio folder, and this run has no --force. It must
    // stop without printing a script that refers to them.
    EXPECT_EQ(again.status, AlignCannotRun);
    EXPECT_EQ(again.out, "");
    EXPECT_NE(again.err.find("orvane-align: "), std::string::npos) << again.err;
}

TEST_F(AlignClip, DecodesOtherFormatsFromTheClipsStart) {
    NEED_PROGRAM("ffmpeg");
    // A clip whose sound starts 0.5 s after its picture: positions count from the picture.
    std::string mkv = dir_ + "/late.mkv";
    std::string error;
    // -itsoffset applies to the input after it, so only the sound is delayed; the black picture
    // starts at 0. -t 4 ends the whole output at four seconds.
    int status = RunProgram({"ffmpeg",
                             "-nostdin",
                             "-loglevel",
                             "error",
                             "-y",
                             "-f",
                             "lavfi",
                             "-i",
                             "color=c=black:s=32x32:r=10:d=4",
                             "-itsoffset",
                             "0.5",
                             "-i",
                             dir_ + "/clip.wav",
                             "-t",
                             "4",
                             "-map",
                             "0:v",
                             "-map",
                             "1:a",
                             "-c:v",
                             "mjpeg",
                             "-c:a",
                             "libvorbis",
                             mkv},
                            error);
    ASSERT_EQ(status, 0) << error;
    auto sound = DecodeClipSound(mkv, error);
    ASSERT_TRUE(sound) << error;
    // The time in milliseconds of the first sample louder than 3000, or -1 when there is none. It
    // takes the rate because the clip and the decoded sound may have different ones.
    auto first = [](const std::vector<std::int16_t>& s, int rate) {
        for (std::size_t k = 0; k < s.size(); ++k)
            if (std::abs(s[k]) > 3000) return double(k) * 1000 / rate;
        return -1.0;
    };
    // The onset in the clip plus the half second of delay. A decoder that dropped the gap before
    // the sound would come out about 500 ms early, far outside the 15 ms allowed.
    double want = first(clip_.samples, clip_.sampleRate) + 500;
    EXPECT_NEAR(first(sound->samples, ClipSound::kRate), want, 15);
    // The length runs from the picture's start as well, so it is the full four seconds and
    // includes the silent half second.
    EXPECT_NEAR(double(sound->lengthMs()), 4000, 100);
}

TEST(AlignCommand, TheSampleClipGetsTheSampleLessonsTimes) {
    // The sample lesson's times are where its clip's sentences were placed when it was made.
    std::string course = std::string(ORVANE_SOURCE_DIR) + "/samples/course";
    std::string lesson = Read(course + "/lessons/01-greetings.txt");
    std::string transcript;
    std::istringstream in(lesson);
    std::string line, actor, last;
    while (std::getline(in, line)) {
        if (line.rfind("ACTOR ", 0) == 0) actor = line.substr(6);
        if (line.rfind("TEXT ", 0) == 0) {
            // Rebuilds the transcript an author would have written: the name appears only when the
            // speaker changes, and the following lines of the same speaker go without.
            transcript += (actor != last ? actor + ": " : "") + line.substr(5) + "\n";
            last = actor;
        }
    }
    char pattern[] = "/tmp/orvane-align-sample-XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    std::ofstream(dir + "/greetings.txt") << transcript;
    Outcome r =
        Align({course + "/video/greetings.webm", dir + "/greetings.txt", "--course", course});
    // Warnings are accepted here; what matters is that a script was made and that its times agree.
    EXPECT_NE(r.status, AlignCannotRun) << r.err;
    auto want = Spans(lesson), got = Spans(r.out);
    ASSERT_EQ(got.size(), want.size()) << r.out;
    for (std::size_t k = 0; k < want.size(); ++k) {
        // The bound is 0.12 s, and both scripts must use seconds for it to mean anything.
        EXPECT_NEAR(got[k].first, want[k].first, 0.12) << "start of sentence " << k + 1;
        EXPECT_NEAR(got[k].second, want[k].second, 0.12) << "end of sentence " << k + 1;
    }
    // The lesson's own text, tips and all, is what the script says.
    EXPECT_NE(r.out.find("TEXT Fine, thanks. And you? [CT Small talk comes first.]\n"),
              std::string::npos);
    // The same transcript saved by a Windows editor as "Unicode" (UTF-16 with its mark, CR LF)
    // gives the same script.
    std::string utf16 = "\xFF\xFE";
    for (char c : transcript) {
        // Only the LF of each line is seen here; its CR is added in front, and the next line of
        // code adds the LF itself. The braces build a string of two characters, so the zero byte
        // is kept.
        if (c == '\n') utf16 += std::string{'\r', '\0'};
        // A zero high byte after each char is right for ASCII only; a transcript with other
        // characters would need a real conversion.
        utf16 += std::string{c, '\0'};
    }
    // Written over the first transcript under the same name, so the two runs have the same
    // arguments and differ only in the encoding.
    std::ofstream(dir + "/greetings.txt", std::ios::binary) << utf16;
    Outcome wide =
        Align({course + "/video/greetings.webm", dir + "/greetings.txt", "--course", course});
    EXPECT_EQ(wide.status, r.status) << wide.err;
    EXPECT_EQ(wide.out, r.out);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The first lesson of a course is aligned into a course that has none yet, in its unit.
TEST(AlignCommand, ACourseWithoutLessonsYetGivesItsUnit) {
    const fs::path sample = fs::path(ORVANE_SOURCE_DIR) / "samples/course";
    char pattern[] = "/tmp/orvane-align-new-course-XXXXXX";
    const fs::path course = ::mkdtemp(pattern);
    fs::create_directories(course / "lessons");
    fs::create_directories(course / "video");
    fs::copy(sample / "video/greetings.webm", course / "video/greetings.webm");
    // The command gets no --time-format, so milliseconds can only come from this setting of the
    // course.
    std::ofstream(course / "settings.ini") << "movQelMovie.TimeFormat = 1\n";
    std::ofstream(course / "greetings.txt") << "Anna: Good morning!\nHow are you today?\n";
    Outcome r = Align({(course / "video/greetings.webm").string(),
                       (course / "greetings.txt").string(), "--course", course.string()});
    EXPECT_NE(r.status, AlignCannotRun) << r.err;
    const std::size_t start = r.out.find("AVSTART ");
    ASSERT_NE(start, std::string::npos) << r.out;
    // Takes the first AVSTART line alone, up to its newline. A time in seconds would show a
    // decimal point; whole milliseconds have none.
    EXPECT_EQ(r.out.substr(start, r.out.find('\n', start) - start).find('.'), std::string::npos)
        << "milliseconds: " << r.out;
    std::error_code ec;
    fs::remove_all(course, ec);
}

TEST(AlignCommand, CannotRunWithoutItsInputs) {
    char pattern[] = "/tmp/orvane-align-args-XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    std::ofstream(dir + "/t.txt") << "ANNA: Hello.\n";
    std::ofstream(dir + "/empty.txt") << "\n\n";
    std::ofstream(dir + "/noise.wav") << "not a clip";
    // The arguments of one run and a piece of the message it must give. The files a and b do not
    // exist, yet the complaint expected is about the options: a wrong command line has to be
    // reported as such.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{dir + "/t.txt"}, "a clip and its transcript are needed"},
        {{"a", "b", "c"}, "one clip and one transcript only"},
        {{"a", "b", "--bogus"}, "unknown option --bogus"},
        {{"a", "b", "--time-format", "2"}, "--time-format is 0"},
        {{"a", "b", "--tool", "sox"}, "go with --slow-audio"},
        {{dir + "/noise.wav", dir + "/missing.txt"}, "missing.txt is not a file"},
        {{dir + "/noise.wav", dir + "/empty.txt"}, "empty.txt has no sentence"},
        {{dir + "/noise.wav", dir + "/t.txt", "--model", dir}, "holds no acoustic model"},
        {{dir + "/noise.wav", dir + "/t.txt"}, "noise.wav cannot be read"},
        {{dir + "/gone.webm", dir + "/t.txt"}, "gone.webm cannot be read"},
    };
    // All cases share three demands: the status for a run that could not start, the message on the
    // error stream, and nothing on standard output.
    for (const Case& c : cases) {
        Outcome r = Align(c.args);
        EXPECT_EQ(r.status, AlignCannotRun) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace orvane
