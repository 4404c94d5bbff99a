// The options orvane-import and orvane-align share, read by one function.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Import.h"

namespace orvane {
namespace {

// Checks how one shared option is read off an argument list, and which time unit a course's
// settings give. ReadSharedOption takes the whole list and an index it may move; it answers Taken,
// NotShared or Failed, and on Taken leaves the index on the last argument it used, so that a
// caller's own loop increment reaches the next option. One test tries options singly, the next
// runs a row of them into a single options object. The last test covers CourseTimeUnit, which
// returns a unit or nothing and writes its warnings to a stream.
TEST(SharedOptions, EachIsReadOrRefusedWithItsReason) {
    struct Case {
        std::vector<std::string> args;
        OptionRead want;
        std::string error;  // for Failed
    } cases[] = {
        {{"-o", "x.txt"}, OptionRead::Taken, ""},
        {{"--output", "x.txt"}, OptionRead::Taken, ""},
        {{"--time-format", "1"}, OptionRead::Taken, ""},
        {{"--speed", "0.5"}, OptionRead::Taken, ""},
        {{"--speed", " 0.9 "}, OptionRead::Taken, ""},
        {{"--force"}, OptionRead::Taken, ""},
        {{"--join"}, OptionRead::NotShared, ""},
        {{"clip.webm"}, OptionRead::NotShared, ""},
        {{"-o"}, OptionRead::Failed, "-o needs a value"},
        {{"--speaker"}, OptionRead::Failed, "--speaker needs a value"},
        {{"--speaker", " \t"}, OptionRead::Failed, "--speaker needs a name"},
        {{"--time-format", "2"},
         OptionRead::Failed,
         "--time-format is 0 (seconds) or 1 (milliseconds), not \"2\""},
        {{"--speed", "0.4"},
         OptionRead::Failed,
         "--speed is a number from 0.5 to 0.9, not \"0.4\""},
        // Not a number at all, though a C++ number reader takes them.
        {{"--speed", "nan"},
         OptionRead::Failed,
         "--speed is a number from 0.5 to 0.9, not \"nan\""},
        {{"--speed", "inf"},
         OptionRead::Failed,
         "--speed is a number from 0.5 to 0.9, not \"inf\""},
        {{"--speed", "0x1p-1"},
         OptionRead::Failed,
         "--speed is a number from 0.5 to 0.9, not \"0x1p-1\""},
    };
    for (const Case& c : cases) {
        CourseCommandOptions o;
        std::string error;
        std::size_t at = 0;
        EXPECT_EQ(ReadSharedOption(c.args, at, o, error), c.want) << c.args[0];
        // Compared for Taken and NotShared as well, which must leave the text empty; a refusal has
        // to match word for word.
        EXPECT_EQ(error, c.error) << c.args[0];
        // With "-o x.txt" the index ends at 1, on the value; with "--force" alone it stays at 0.
        if (c.want == OptionRead::Taken) {
            EXPECT_EQ(at, c.args.size() - 1) << c.args[0];
        }
    }
}

TEST(SharedOptions, ValuesLandInTheirFields) {
    const std::vector<std::string> args = {
        "-o",       "out.txt", "--course",     "c",    "--time-format", "1",    "--speaker", "Ann",
        "--video",  "v.webm",  "--slow-audio", "slow", "--speed",       "0.65", "--tool",    "sox",
        "--lesson", "l1",      "--force"};
    CourseCommandOptions o;
    std::string error;
    // The increment steps over the last argument used: "-o" at 0 leaves the index at 1, and the
    // next round starts at 2 with "--course". Were it left at 0, "out.txt" would be read as an
    // option and the assertion would stop the test.
    for (std::size_t at = 0; at < args.size(); ++at)
        ASSERT_EQ(ReadSharedOption(args, at, o, error), OptionRead::Taken) << args[at];
    EXPECT_EQ(o.output, "out.txt");
    EXPECT_EQ(o.course, "c");
    EXPECT_EQ(o.timeFormat, 1);
    EXPECT_EQ(o.speaker, "Ann");
    EXPECT_EQ(o.video, "v.webm");
    EXPECT_EQ(o.slowAudioDir, "slow");
    EXPECT_DOUBLE_EQ(o.speed, 0.65);
    EXPECT_EQ(o.tool, "sox");
    EXPECT_EQ(o.lesson, "l1");
    EXPECT_TRUE(o.force);
}

// The course's TimeFormat is read as the clip's loader reads it: "+1" and " 1.0" are 1, so the
// script is written in the unit the tool will read it in.
TEST(CourseTimeFormat, ReadAsTheLoaderReadsIt) {
    struct Case {
        const char* value;
        // Holds nothing for a number that is neither unit, such as 2; text that is no number falls
        // back to Seconds.
        std::optional<TimeUnit> want;
        bool warned;
    } cases[] = {
        {"", TimeUnit::Seconds, false},
        {"0", TimeUnit::Seconds, false},
        {"1", TimeUnit::Milliseconds, false},
        {"+1", TimeUnit::Milliseconds, false},
        {"1.0", TimeUnit::Milliseconds, false},
        {"1e0", TimeUnit::Milliseconds, false},
        {"one", TimeUnit::Seconds, true},
        {"nan", TimeUnit::Seconds, true},
        {"2", std::nullopt, true},
    };
    for (const Case& c : cases) {
        Course course;
        // The same key twice, in different case: the later entry must win, or the rows wanting
        // Milliseconds would get the "0" of the first.
        course.settings = {{"movQelMovie.TimeFormat", "0"}, {"MOVQELMOVIE.TIMEFORMAT", c.value}};
        std::ostringstream err;
        EXPECT_EQ(CourseTimeUnit(course, "orvane-import", err), c.want) << c.value;
        EXPECT_EQ(!err.str().empty(), c.warned) << c.value << ": " << err.str();
    }
}

}  // namespace
}  // namespace orvane
