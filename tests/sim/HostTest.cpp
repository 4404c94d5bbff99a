// The test host and the manager: what a test sees of a tool run on the simulated controls.
#include <gtest/gtest.h>

#include <filesystem>

#include "SimHost.h"

namespace orvane {
namespace {

TEST(SimHost, InitEmbedsTheViewInTheHostsClientArea) {
    SimHost host;
    ASSERT_TRUE(host.Init());
    SimPlatform& p = host.platform();
    ASSERT_NE(host.controls.View(), nullptr);
    WindowHandle view = host.controls.View()->Handle();
    EXPECT_EQ(p.ParentOf(view), p.MdiClient());
    EXPECT_EQ(p.ParentOf(p.MdiClient()), p.HostWindow());
    EXPECT_NE(p.StyleOf(view) & WS_CHILD, 0);
    EXPECT_NE(p.ExStyleOf(view) & WS_EX_MDICHILD, 0);
    // No settings: code 0 with an empty text.
    ASSERT_EQ(host.manager->Reports().size(), 1u);
    EXPECT_EQ(host.manager->Reports()[0].code, 0);
    EXPECT_EQ(host.manager->Reports()[0].text, "");
    EXPECT_FALSE(host.log().Calls("Manager", "ReportStatus").empty());
}

TEST(SimHost, AnObjectWithoutTheManagerInterfaceIsRefused) {
    SimHost host;
    EXPECT_FALSE(host.Init(std::make_shared<SimPlainHostObject>()));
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
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Item("nav.script"), "later.txt");
    EXPECT_EQ(s.Item("RTFTEXT.FONTNAME"), "\"Times New Roman\"");
    EXPECT_EQ(s.Item("Empty"), "");
    EXPECT_EQ(s.Item("A"), "b = c");
    EXPECT_THROW(s.Item("missing"), ToolError);
}

TEST(SimManager, FoldersEndInASeparatorAndExist) {
    SimManager m;
    SimHost host;  // for an IToolTalk to pass
    for (const std::string& f : {m.GetBitmapFolder(*host.tool), m.GetAudioFolder(*host.tool),
                                 m.GetSupportFolder(*host.tool), m.GetVideoFolder(*host.tool),
                                 m.GetToolFolder("../x", "Temp")}) {
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.back(), '/');
        EXPECT_EQ(f.rfind(m.CourseFolder(), 0), 0u) << f;
        EXPECT_TRUE(std::filesystem::is_directory(f)) << f;
    }
}

TEST(SimManager, AFailingCallThrowsAndIsStillRecorded) {
    SimHost host;
    host.manager->FailCall("GetLessonScript", 1);
    EXPECT_FALSE(host.Init());
    ASSERT_FALSE(host.manager->Calls("GetLessonScript").empty());
    EXPECT_TRUE(host.manager->Reports().empty());
}

}  // namespace
}  // namespace orvane
