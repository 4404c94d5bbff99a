// Hostile settings files: 100,000 keys, numbers that do not fit, pictures and cursors that
// are broken, file values that lead out of the course's folders.
#include <unistd.h>

#include <cmath>

#include "HostileCourse.h"
#include "settings/SettingsReader.h"

namespace orvane::hostile {
namespace {

using SettingsTest = HostileCourse;

TEST_F(SettingsTest, AHundredThousandKeys) {
    std::string text = "WIDTH = 800\nHEIGHT = 600\n";
    for (int i = 0; i < 100'000; ++i)
        text += "Unknown.Key" + std::to_string(i) + " = value " + std::to_string(i) + "\n";
    for (int i = 0; i < 100; ++i) text += "Label(" + std::to_string(i) + ").Caption = \"x\"\n";
    // The count claims 100,000 labels while only 100 have a caption, so the load has to cope with
    // a count that the other keys do not back up.
    text += "Label.Count = 100000\n";
    manager().LoadSettingsText(text);
    EXPECT_EQ(Start(), "");
    EXPECT_TRUE(PlaysOn());
}

TEST_F(SettingsTest, NumbersThatDoNotFitLeaveTheDefaultsAndNothingNonFiniteReachesTheControls) {
    // A mix of sizes, positions, a font size, a time, a count, a format and a yes/no value, so
    // that different ways of reading a setting meet the same bad text.
    const char* keys[] = {"WIDTH",
                          "HEIGHT",
                          "movQelMovie.Top",
                          "movQelMovie.Width",
                          "rtfText.Left",
                          "rtfText.TextFontSize",
                          "btnVideoPlay.Left",
                          "ToolTip.Time",
                          "sldVideoSlider.Height",
                          "Label.Count",
                          "movQelMovie.TimeFormat",
                          "rtfText.Visible"};
    // 1e309 is past the largest double (about 1.8e308). 1e38 still fits a float, whose limit is
    // about 3.4e38, but four times as much does not, so later arithmetic can overflow.
    for (const char* value : {"1e309", "NaN", "-1e309", "-0", "1e38", "nan", "-inf"}) {
        SCOPED_TRACE(value);
        SimHost other;
        FillCourse(*other.manager);
        for (const char* key : keys) other.manager->SetSetting(key, value);
        other.manager->SetSetting("rtfText.TextFontColor", std::string("RGB(") + value + ",1,2)");
        other.manager->SetScript(GoodLesson());
        ASSERT_TRUE(other.Init());
        EXPECT_NO_THROW(other.Startup());
        ViewWindow& window = other.view().Window();
        for (float v : {window.Left(), window.Top(), window.Width(), window.Height()})
            EXPECT_TRUE(std::isfinite(v));
        for (const SimCall& c : other.log().All()) {
            for (const std::string& a : c.args) {
                // Arguments are searched as text, in the lower-case form in which non-finite
                // numbers are printed. A file name or sentence with "nan" or "inf" in it would
                // fail here too, so the test course must avoid those letters.
                EXPECT_EQ(a.find("nan"), std::string::npos) << c.control << "." << c.op;
                EXPECT_EQ(a.find("inf"), std::string::npos) << c.control << "." << c.op;
            }
        }
    }
}

struct PictureCase {
    const char* name;
    // A string and not a C string, because BMP data holds zero bytes.
    std::string bytes;
    bool decodes = false;  // stb reads a BMP with missing pixels as far as it goes
};

std::vector<PictureCase> BrokenPictures() {
    // The good picture has 70 bytes: a 54-byte header and 16 bytes of pixels. Cut at 30 it ends
    // inside the header; cut by 5 it keeps the header and 11 pixel bytes. The huge one declares
    // 1.2 GB of pixels (20000 x 3 x 20000) in a file of 54 bytes.
    const std::string good = fuzz::Bmp();
    // Module-level values outlive a tool: the one that decodes comes last.
    return {{"truncated", good.substr(0, 30)},
            {"huge", fuzz::BmpHeaderOnly(20000, 20000)},
            {"not-an-image", "<html>this is not a picture</html>"},
            {"empty", ""},
            {"truncated-pixels", good.substr(0, good.size() - 5), true}};
}

TEST_F(SettingsTest, BrokenPicturesAndCursorsFailTheirStepsAndTheLessonGoesOn) {
    const char* keys[] = {"PICTURE", "frmPavoSeeAll.Wallpaper", "btnVideoPlay.Bmp"};
    const char* cursorKeys[] = {"BUTTONCURSOR", "rtfText.LinkCursor", "SR_Interface.MouseIcon"};
    for (const PictureCase& c : BrokenPictures()) {
        SCOPED_TRACE(c.name);
        SimHost other;
        FillCourse(*other.manager);
        fuzz::Write(other.manager->BitmapFolder() + "bad.bmp", c.bytes);
        // The cursor file goes into both the support and the bitmap folder, so a cursor setting
        // meets the broken file whichever of the two it is looked up in.
        fuzz::Write(other.manager->SupportFolder() + "bad.cur", c.bytes);
        fuzz::Write(other.manager->BitmapFolder() + "bad.cur", c.bytes);
        other.manager->SetSetting("WIDTH", "800");
        for (const char* key : keys) other.manager->SetSetting(key, "bad.bmp");
        for (const char* key : cursorKeys) other.manager->SetSetting(key, "bad.cur");
        other.manager->SetScript(GoodLesson());
        ASSERT_TRUE(other.Init());
        EXPECT_NO_THROW(other.Startup());
        SimVideo* video = other.controls.Video();
        ASSERT_TRUE(video && video->IsOpen());
        other.controls.Bar("frmPavo")->Press("btnVideoPlay");
        other.platform().Advance(1000);
        // The clip must have moved on after a second of play, which shows that the failed pictures
        // did not stop the steps that follow them.
        EXPECT_GT(video->Position(), 0);
        // A file that exists but is no picture fails its step without a report (the
        // course checker is where an author hears of it); the wallpaper is simply not there.
        if (!c.decodes) {
            // These values are shared by the hosts of all rounds, so they are checked only while
            // no earlier round has had a picture that decodes.
            EXPECT_EQ(Module().WallpaperPicture, nullptr);
            EXPECT_TRUE(Module().ButtonCursorFile.empty());
        }
        for (const auto& r : other.manager->Reports())
            EXPECT_EQ(r.text.find("bad."), std::string::npos) << r.text;
    }
}

TEST_F(SettingsTest, FileValuesThatLeaveTheFolderAreRefusedUnread) {
    // A file outside the course, reached by "..", by an absolute path and by links.
    const std::string outside = fs::path(Course()).parent_path().parent_path().string() +
                                "/orvane-outside-" + std::to_string(::getpid()) + "/";
    // Course() ends in a slash, so the first parent_path only drops the slash and the second goes
    // up a level: this folder lies beside the course. The process id keeps test processes that run
    // at the same time apart.
    fs::create_directories(outside);
    // The outside files are sound, so a load that did happen would succeed and show in the log,
    // and could not pass for a broken picture.
    fuzz::Write(outside + "secret.bmp", fuzz::Bmp());
    fuzz::Write(outside + "secret.bar", "btnX = 109,b.bmp,0,0\n");
    fs::create_symlink(outside + "secret.bmp", manager().BitmapFolder() + "link.bmp");
    fs::create_symlink(outside + "secret.bmp", manager().SupportFolder() + "link.cur");
    fs::create_symlink(outside + "secret.bar", manager().SupportFolder() + "link.bar");
    // A link to a whole folder: dir/secret.bmp has no ".." in it and still leads outside.
    fs::create_symlink(outside, manager().BitmapFolder() + "dir");
    // A link that stays inside its folder is fine.
    fs::create_symlink(manager().BitmapFolder() + "b.bmp", manager().BitmapFolder() + "in.bmp");

    // From the bitmap folder, one ".." reaches the course and the second its parent, which gives a
    // value like ../../orvane-outside-123/. The trailing slash makes parent_path necessary before
    // filename, which would otherwise be empty.
    const std::string up = "../../" + fs::path(outside).parent_path().filename().string() + "/";
    manager().LoadSettingsText(
        "WIDTH = 800\n"
        "PICTURE = " +
        up +
        "secret.bmp\n"
        "frmPavoSeeAll.Wallpaper = " +
        outside +
        "secret.bmp\n"
        "btnVideoPlay.Bmp = link.bmp\n"
        "btnVideoStop.Bmp = dir/secret.bmp\n"
        "btnSeeAll.Bmp = in.bmp\n"
        "BUTTONCURSOR = link.cur\n"
        "rtfText.LinkCursor = ..\\secret.cur\n"
        "Nav.Script = link.bar\n"
        "Toolbar.Script = " +
        up + "secret.bar\n");
    EXPECT_EQ(Start(), "");
    // The outside files all have "secret" in their names, so one search of the logged load and
    // open calls covers the direct paths and the folder link.
    EXPECT_FALSE(Read("secret")) << "a file outside the course was read";
    EXPECT_FALSE(Read("link.")) << "a link out of the course was followed";
    for (const std::string& value :
         {up + "secret.bmp", outside + "secret.bmp", std::string("link.bmp"),
          std::string("dir/secret.bmp"), std::string("link.cur")})
        EXPECT_TRUE(Reported(ReportFile, value)) << value;
    // A link whose target stays in the same folder is accepted, so links as such are not refused.
    EXPECT_FALSE(Reported(ReportFile, "in.bmp"));
    EXPECT_TRUE(PlaysOn());
    // The folder is not part of the course, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(SettingsTest, ClipAndSlowAudioThatLeaveTheirFoldersAreRefusedUnread) {
    // Inside the course but outside video and audio: a clip or sound is held to its own folder,
    // not just to the course.
    const std::string outside = Course() + "outside/";
    fs::create_directories(outside);
    fuzz::Write(outside + "clip.wav", fuzz::Wav(3));
    fuzz::Write(outside + "slow.wav", fuzz::Wav(1));
    fs::create_symlink(outside + "slow.wav", manager().AudioFolder() + "link.wav");
    fs::create_symlink(outside + "clip.wav", manager().VideoFolder() + "link.wav");
    for (const std::string& clip : {std::string("../outside/clip.wav"), std::string("link.wav")}) {
        SCOPED_TRACE(clip);
        manager().ClearCalls();
        manager().SetScript({"VIDEO " + clip, "ACTOR Anna", "TEXT Hi.", "AVSTART 0.5", "AVEND 1"});
        ASSERT_TRUE(host.Init());
        EXPECT_NO_THROW(host.Startup());
        EXPECT_FALSE(host.controls.Video()->IsOpen());
        // The report gives the folder and the value as the lesson wrote it, not the place where
        // the link or ".." leads.
        EXPECT_TRUE(
            Reported(ReportFile, "Unable to open movie: " + manager().VideoFolder() + clip));
        EXPECT_FALSE(Read(clip));
        // A fresh tool for the next case.
        host.tool.reset();
        // The old tool is released first because make_shared builds the new one before the
        // assignment, and the two would otherwise be alive together.
        host.tool = std::make_shared<COrvane>(host.controls);
    }
}

TEST_F(SettingsTest, SlowAudioThatLeavesItsFolderIsRefusedUnread) {
    const std::string outside = Course() + "outside/";
    fs::create_directories(outside);
    fuzz::Write(outside + "slow.wav", fuzz::Wav(1));
    fs::create_symlink(outside + "slow.wav", manager().AudioFolder() + "link.wav");
    // The first sentence leaves the audio folder by "..", the second by a link; the clip itself is
    // good, so the lesson can still be played at the end.
    manager().SetScript({"VIDEO clip.wav", "ACTOR Anna", "TEXT Hi.", "AVSTART 0.5", "AVEND 1",
                         "SLOWAUDIO ../outside/slow.wav", "TEXT Two.", "AVSTART 1.2", "AVEND 2",
                         "SLOWAUDIO link.wav"});
    EXPECT_EQ(Start(), "");
    EXPECT_TRUE(Reported(ReportFile, "../outside/slow.wav"));
    EXPECT_TRUE(Reported(ReportFile, "link.wav"));
    // Slow speech on, then each sentence clicked: nothing outside is played.
    host.controls.Bar("frmPavo")->Press("btnSlowAudio");
    for (std::int32_t id = 0; id < 4; ++id) {
        host.controls.RichText()->ClickLink(id);
        // Half a second after each click gives a sound time to start and reach the log.
        host.platform().Advance(500);
    }
    EXPECT_FALSE(Read("slow.wav"));
    EXPECT_TRUE(PlaysOn());
}

}  // namespace
}  // namespace orvane::hostile

namespace orvane::hostile {
namespace {

// The check every file value goes through (the settings loaders, the lesson's clip and slow
// audio, the Qt bars' script bitmaps).
TEST_F(SettingsTest, ResolvesInsideFolderFollowsLinks) {
    const std::string folder = manager().BitmapFolder();
    fs::create_directories(folder + "sub");
    fuzz::Write(folder + "sub/in.bmp", "x");
    fuzz::Write(Course() + "out.bmp", "x");
    fs::create_symlink(folder + "sub/in.bmp", folder + "inside-link.bmp");
    fs::create_symlink(Course() + "out.bmp", folder + "outside-link.bmp");
    fs::create_symlink(Course(), folder + "course-link");
    // The target would be inside the folder but does not exist. A link that leads nowhere is
    // refused, while a plain missing name is let through.
    fs::create_symlink(folder + "gone.bmp", folder + "dangling.bmp");
    // Some values are refused for their form alone: sub/../b.bmp would end inside, and \b.bmp and
    // C:b.bmp are ordinary names on Linux. Behind course-link the answer depends on the file:
    // out.bmp exists outside and is refused, while missing.bmp is treated like other missing
    // files.
    const struct {
        const char* value;
        bool inside;
    } cases[] = {{"b.bmp", true},
                 {"sub/in.bmp", true},
                 {"inside-link.bmp", true},
                 {"missing.bmp", true},  // nothing there: the caller's missing-file path
                 {"outside-link.bmp", false},
                 {"course-link/out.bmp", false},
                 {"course-link/missing.bmp", true},
                 {"dangling.bmp", false},
                 {"../out.bmp", false},
                 {"sub/../b.bmp", false},
                 {"/etc/passwd", false},
                 {"\\b.bmp", false},
                 {"C:b.bmp", false},
                 {"", false},
                 {"sub", true},
                 {"course-link", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ResolvesInsideFolder(folder, c.value), c.inside) << c.value;
    // The same answers when the folder's list is read once for many values: the first rounds
    // look on disk, the later ones answer plain names from the list.
    FolderFiles files(folder);
    // Sixteen values in eight rounds make 128 questions, enough to go from looking on disk to
    // answering from the list. The files are all made before this point, because a list read once
    // would not show later changes.
    for (int round = 0; round < 8; ++round) {
        for (const auto& c : cases) {
            EXPECT_EQ(files.ResolvesInside(c.value), c.inside) << c.value << " round " << round;
            std::error_code error;
            // This answer follows links and ignores the folder's limits: outside-link.bmp and
            // ../out.bmp count as regular files although ResolvesInside refuses them. A caller
            // that needs both facts has to ask both. The error argument makes a failed lookup
            // return false instead of throwing.
            EXPECT_EQ(files.IsRegularFile(c.value), fs::is_regular_file(folder + c.value, error))
                << c.value << " round " << round;
        }
    }
}

}  // namespace
}  // namespace orvane::hostile
