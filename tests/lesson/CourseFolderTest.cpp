// The course folder reader: the text decoder, settings lines, the lesson list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "course/CourseFolder.h"
#include "course/TextDecoding.h"

namespace fs = std::filesystem;

namespace orvane {
namespace {

// Bytes that are not well-formed UTF-8 are expected to come out as Windows-1252, one character for
// each byte. "\xE2\x82", a euro sign without its last byte, gives two characters, U+00E2 and
// U+201A.
TEST(TextDecodingTest, ReadsUtf8OrWindows1252) {
    // The BOM row is written as two literals because a hex escape takes in every hex digit after
    // it: joined, "\xBF" and "caf" would be read as one escape that does not fit a char.
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},             // BOM removed
        {"caf\xE9", "caf\xC3\xA9"},  // 1252 é
        {"\x93quoted\x94 \x80", "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC"},
        {"\x81", "\xC2\x81"},                              // unassigned in 1252
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // overlong: not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // surrogate: not UTF-8
        {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},              // cut short
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},          // 4-byte UTF-8 kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeCourseText(c.bytes), c.text);
    }
}

TEST(TextDecodingTest, SplitsLinesAtEveryKindOfBreak) {
    using Lines = std::vector<std::string>;
    // "\r\n" has to count as one break, or an empty line would appear between "b" and "c".
    EXPECT_EQ(SplitLines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
    // A break ends a line instead of separating two, so the final one adds no empty line, while
    // the empty line in the middle stays.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(SplitLines("VIDEO \r\n"), (Lines{"VIDEO "}));  // trailing space survives
    EXPECT_EQ(SplitLines(""), Lines{});
}

TEST(SettingsTextTest, KeepsKeyValueLinesInOrder) {
    // Three of the seven lines survive: both comment lines, the line without '=' and the line with
    // an empty key are dropped. Blanks around keys and values go too.
    auto settings = ParseSettingsText(
        "# comment\n; another\n  rtfText.Top = 10 \nno equals sign\n"
        "Label(0).Caption = \"A = B\"\n = no key\nEmpty =\n");
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0], (std::pair<std::string, std::string>{"rtfText.Top", "10"}));
    EXPECT_EQ(settings[1].second, "\"A = B\"");  // quotes stay; only the first '=' splits
    EXPECT_EQ(settings[2], (std::pair<std::string, std::string>{"Empty", ""}));
}

class CourseFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(ORVANE_BINARY_DIR) / "test-courses" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // There is no TearDown, so files from an earlier run are still here and would be listed as
        // lessons.
        fs::remove_all(root);
        fs::create_directories(root / "lessons");
    }
    void Write(const fs::path& relative, const std::string& bytes) {
        // Binary mode keeps "\r" and "\n" exactly as the test gives them on every platform. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // course is read.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    fs::path root;
};

TEST_F(CourseFolderTest, ListsTheLessonsInNameOrderWithoutCourseIni) {
    Write("lessons/b.txt", "VIDEO b\n");
    // The extension is matched without regard to case, and the lesson's name leaves it out.
    Write("lessons/a.TXT", "VIDEO a\n");
    Write("lessons/notes.md", "not a lesson");
    Write("settings.ini", "Help = help.htm\r\n");
    Course course = ReadCourse(root);
    ASSERT_EQ(course.lessons.size(), 2u);
    EXPECT_EQ(course.lessons[0].name, "a");
    EXPECT_EQ(course.lessons[1].name, "b");
    EXPECT_EQ(course.lessons[1].title, "b");
    ASSERT_EQ(course.settings.size(), 1u);
    EXPECT_EQ(course.settings[0].second, "help.htm");
    // Folder strings end in '/', so a file name can be appended directly.
    EXPECT_EQ(course.videoFolder, (course.root / "video").generic_string() + "/");
    EXPECT_EQ(course.bitmapFolder.back(), '/');
    // The result points into course.lessons, so it holds only while that vector is unchanged.
    EXPECT_EQ(course.FindLesson("b.txt"), &course.lessons[1]);
    EXPECT_EQ(course.FindLesson("c"), nullptr);
}

TEST_F(CourseFolderTest, CourseIniGivesTheOrderAndTitles) {
    Write("lessons/a.txt", "VIDEO a\n");
    // A lone "\r" and 1252 bytes show that a lesson script passes through the same decoding and
    // line splitting as tested above.
    Write("lessons/b.txt", "VIDEO \xE9t\xE9\rACTOR x\r");
    // A line without '=' still lists its lesson here, with the name as title, whereas
    // ParseSettingsText drops such a line.
    Write("course.ini", "# the course\nlessons/b.txt = Caf\xE9 talk\nlessons/a.txt\n");
    Course course = ReadCourse(root);
    ASSERT_EQ(course.lessons.size(), 2u);
    EXPECT_EQ(course.lessons[0].name, "b");
    EXPECT_EQ(course.lessons[0].title, "Caf\xC3\xA9 talk");
    EXPECT_EQ(course.lessons[1].title, "a");
    EXPECT_EQ(ReadLessonScript(course.lessons[0]),
              (std::vector<std::string>{"VIDEO \xC3\xA9t\xC3\xA9", "ACTOR x"}));
}

TEST_F(CourseFolderTest, RefusesWhatCannotBeRead) {
    // The message says which: a folder that is not there, or a file where it should be.
    Write("course.ini", "");
    for (const auto& [path, why] : {std::pair{root / "absent", "there is no such folder"},
                                    std::pair{root / "course.ini", "not a folder"}}) {
        try {
            ReadCourse(path);
            // This records the failure without leaving the test, so the second path is still
            // tried.
            ADD_FAILURE() << path;
        } catch (const CourseError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "cannot read the course " + path.string() + ": " + why);
        }
    }
    fs::remove(root / "course.ini");
    EXPECT_THROW(ReadCourse(root), CourseError);  // no lesson at all
    Write("course.ini", "lessons/missing.txt = Gone\n");
    // A listed lesson whose file is absent does not stop the course from being read; the error
    // comes when its script is asked for.
    Course course = ReadCourse(root);
    EXPECT_THROW(ReadLessonScript(course.lessons[0]), CourseError);
}

}  // namespace
}  // namespace orvane
