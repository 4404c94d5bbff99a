// The test host and the manager: what a test sees of a tool run on the simulated controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "SimHost.h"
#include "TempDir.h"

namespace orvane {
namespace {

// Starts a tool inside a simulated host and then reads the traces it leaves: window parents and
// style bits, the manager's reports and recorded calls, and the host's log. A test gives the
// manager its settings, or arms a failing call, before Init or Start, and looks at the results
// afterwards. The format and folder tests work on a SimManager directly, feeding it settings text
// or a course folder and reading back what it hands out.
TEST(SimHost, InitEmbedsTheViewInTheHostsClientArea) {
    SimHost host;
    ASSERT_TRUE(host.Init());
    SimPlatform& p = host.platform();
    ASSERT_TRUE(host.controls.Has("frmOrvane"));
    WindowHandle view = host.controls.View()->Handle();
    // The chain has three links: the view sits in the MDI client, and the MDI client sits in the
    // host window.
    EXPECT_EQ(p.ParentOf(view), p.MdiClient());
    EXPECT_EQ(p.ParentOf(p.MdiClient()), p.HostWindow());
    EXPECT_NE(p.StyleOf(view) & WS_CHILD, 0);
    EXPECT_NE(p.ExStyleOf(view) & WS_EX_MDICHILD, 0);
    // No settings: code 0 with an empty text.
    ASSERT_EQ(host.manager->Reports().size(), 1u);
    EXPECT_EQ(host.manager->Reports()[0].code, 0);
    EXPECT_EQ(host.manager->Reports()[0].text, "");
    // The manager's own list is not enough: the same report must also appear in the host's log.
    EXPECT_FALSE(host.log().Calls("Manager", "ReportStatus").empty());
}

TEST(SimHost, AnObjectWithoutTheManagerInterfaceIsRefused) {
    SimHost host;
    EXPECT_FALSE(host.Init(std::make_shared<SimPlainHostObject>()));
    // The refusal has to come before anything is asked of the manager, so its record of calls is
    // still empty.
    EXPECT_TRUE(host.manager->Calls().empty());
}

TEST(SimManager, SettingsFileFormat) {
    SimManager m;
    m.LoadSettingsText(
        "\xEF\xBB\xBF# a comment\n"
        "  ; another\n"
        "Nav.Script = nav bar.txt  \r\n"
        "rtfText.FontName=\"Times New Roman\"\n"
        "no equals sign here\n"
        " = no key\n"
        "Empty =\n"
        "a = b = c\n"
        "NAV.script = later.txt\n");
    SimSettings& s = m.Settings();
    // Nine lines leave four entries. Both comments, the line without '=' and the line without a
    // key are dropped, and NAV.script replaces the value of Nav.Script because keys ignore case.
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Item("nav.script"), "later.txt");
    // Quotes are part of the value and are handed out with it.
    EXPECT_EQ(s.Item("RTFTEXT.FONTNAME"), "\"Times New Roman\"");
    // An empty value is still an entry; a key that was never set throws instead.
    EXPECT_EQ(s.Item("Empty"), "");
    // The first '=' splits the line, and later ones belong to the value.
    EXPECT_EQ(s.Item("A"), "b = c");
    EXPECT_THROW(s.Item("missing"), ToolError);
}

TEST(SimManager, FoldersEndInASeparatorAndExist) {
    SimManager m;
    SimHost host;  // for an IToolTalk to pass
    for (const std::string& f : {m.GetBitmapFolder(*host.tool), m.GetAudioFolder(*host.tool),
                                 m.GetSupportFolder(*host.tool), m.GetVideoFolder(*host.tool),
                                 m.GetToolFolder("../x", "Temp")}) {
        // back() on an empty string is undefined, so an empty folder ends the test here.
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.back(), '/');
        // A search limited to position 0 can match at the start alone, which makes this a prefix
        // test.
        EXPECT_EQ(f.rfind(m.CourseFolder(), 0), 0u) << f;
        EXPECT_TRUE(std::filesystem::is_directory(f)) << f;
    }
}

TEST(SimManager, UseCourseFolderReadsTheSettingsTheLessonAndTheFoldersOfACourse) {
    const std::string sample = ORVANE_SOURCE_DIR "/samples/course";
    struct Case {
        const char* name;
        std::string root;  // under the test's folder unless absolute
        std::map<std::string, std::string> files;
        std::string lesson;
        // The expected result: true in the rows where both the settings and the lesson are found.
        // One missing part does not undo the other: without a lessons folder WIDTH is still 1, and
        // without settings the script still has its line.
        bool read;
        std::string width;                // WIDTH as read, empty when no settings were read
        std::vector<std::string> script;  // empty: not checked
    };
    const std::vector<Case> cases = {
        {"the sample course", sample, {}, "01-greetings", true, "800", {}},
        {"a path with spaces and CRLF lines",
         "my course/",
         {{"settings.ini", "WIDTH = 640\r\n"},
          {"lessons/first lesson.txt", "ACTOR Anna\r\nTEXT Hello.\r\n"}},
         "first lesson",
         true,
         "640",
         {"ACTOR Anna", "TEXT Hello."}},
        {"no lessons folder",
         "c",
         {{"settings.ini", "WIDTH = 1\n"}},
         "01-greetings",
         false,
         "1",
         {}},
        {"no settings file",
         "c",
         {{"lessons/a.txt", "ACTOR Anna\n"}},
         "a",
         false,
         "",
         {"ACTOR Anna"}},
        {"no settings file, no lesson asked", "c", {}, "", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        // The rows give roots with and without a '/' at the end. front() needs every row's root to
        // be non-empty.
        const std::string root = c.root.front() == '/' ? c.root : temp.File(c.root);
        for (const auto& [name, text] : c.files) {
            std::filesystem::create_directories(
                std::filesystem::path(root + "/" + name).parent_path());
            // Binary mode keeps the "\r\n" of the CRLF row as written. The unnamed stream closes
            // at the end of the statement, so the text is on disk before the manager reads it.
            std::ofstream(root + "/" + name, std::ios::binary) << text;
        }
        SimManager m;
        EXPECT_EQ(m.UseCourseFolder(root, c.lesson), c.read);
        // The folders are handed out whether or not they exist, each with one '/' at the end.
        const std::string base = root.back() == '/' ? root : root + "/";
        EXPECT_EQ(m.BitmapFolder(), base + "bitmaps/");
        EXPECT_EQ(m.AudioFolder(), base + "audio/");
        EXPECT_EQ(m.SupportFolder(), base + "support/");
        EXPECT_EQ(m.VideoFolder(), base + "video/");
        // Item throws for a missing key, so Has is asked first and a missing width becomes an
        // empty text.
        EXPECT_EQ(m.Settings().Has("width") ? m.Settings().Item("width") : "", c.width);
        if (!c.script.empty()) {
            EXPECT_EQ(m.Script().Lines(), c.script);
        }
    }
}

TEST(SimManager, ASampleLessonFromUseCourseFolderStartsWithEveryFileFound) {
    SimHost host;
    ASSERT_TRUE(
        host.manager->UseCourseFolder(ORVANE_SOURCE_DIR "/samples/course/", "01-greetings"));
    ASSERT_TRUE(host.Start());
    host.Show();
    // Any report fails the test, even one with code 0 such as a start without settings makes.
    // ADD_FAILURE does not stop the loop, so all of them are printed.
    for (const auto& r : host.manager->Reports()) ADD_FAILURE() << r.code << ": " << r.text;
}

TEST(SimManager, AFailingCallThrowsAndIsStillRecorded) {
    SimHost host;
    // Init itself fetches the lesson script, so the failure has to be armed before it.
    host.manager->FailCall("GetLessonScript", 1);
    EXPECT_FALSE(host.Init());
    ASSERT_FALSE(host.manager->Calls("GetLessonScript").empty());
    // A start that fails this way leaves no report behind, not even one with code 0.
    EXPECT_TRUE(host.manager->Reports().empty());
}

}  // namespace
}  // namespace orvane
