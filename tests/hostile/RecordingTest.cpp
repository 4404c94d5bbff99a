// The learner's recording when the temp folder is missing, read-only or full, and clips that
// cannot be decoded: the recording fails cleanly (nothing is written anywhere else) and the
// lesson goes on.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HostileCourse.h"

namespace orvane::hostile {
namespace {

class RecordingTest : public HostileCourse {
  protected:
    // Every file under the course folder and the temp folder's parent, for "nothing was
    // written elsewhere".
    std::vector<std::string> Files(const std::string& temp) {
        std::vector<std::string> out;
        for (const std::string& root :
             {Course(), fs::path(temp).parent_path().parent_path().string()}) {
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(root, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                out.push_back(it->path().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Starts the lesson with temp as the temp folder, switches the microphone on and lets the
    // retries pass; the recording must not start and the lesson must play on.
    void RecordingFailsCleanly(const std::string& temp) {
        manager().SetToolFolder(temp);
        EXPECT_EQ(Start(), "");
        const std::vector<std::string> before = Files(temp);
        SimRecorderPanel* panel = host.controls.Panel();
        ASSERT_NE(panel, nullptr);
        panel->SwitchMic(true);
        host.platform().Advance(3000);
        SimSpeechRecorder* recorder = host.controls.Recorder();
        EXPECT_FALSE(recorder->Recording());
        EXPECT_GE(host.log().Calls("SR", "Record").size(), 1u);
        EXPECT_EQ(Files(temp), before);
        panel->SwitchMic(false);
        EXPECT_TRUE(PlaysOn());
    }
};

TEST_F(RecordingTest, MissingTempFolder) {
    RecordingFailsCleanly(Course() + "no/such/temp/");
}

TEST_F(RecordingTest, TempFolderIsAFile) {
    fuzz::Write(Course() + "tempfile", "x");
    RecordingFailsCleanly(Course() + "tempfile/");
}

TEST_F(RecordingTest, TempFileNameIsALinkOutOfTheFolder) {
    // Whatever waits at the recording's name (here a link to a file outside) is left alone.
    const std::string temp = Course() + "temp/";
    fs::create_directories(temp);
    manager().SetToolFolder(temp);
    EXPECT_EQ(Start(), "");
    const std::string victim = Course() + "victim.txt";
    fuzz::Write(victim, "keep me");
    fs::create_symlink(victim, host.view().Recording().TempWavFile);
    host.controls.Panel()->SwitchMic(true);
    host.platform().Advance(3000);
    EXPECT_FALSE(host.controls.Recorder()->Recording());
    EXPECT_EQ(ReadCourseTextFile(victim), "keep me");
    EXPECT_TRUE(PlaysOn());
}

// A folder that refuses writes even to root: a read-only tmpfs in a mount namespace of this
// test process alone (it goes with the process). Skipped where the process cannot make one.
bool PrivateMount(const std::string& where, const char* options) {
    static bool unshared = [] {
        if (::unshare(CLONE_NEWNS) != 0) return false;
        return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    if (!unshared) return false;
    fs::create_directories(where);
    return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
}

TEST_F(RecordingTest, ReadOnlyTempFolder) {
    const std::string temp = Course() + "ro/";
    if (::geteuid() != 0) {
        fs::create_directories(temp);
        ::chmod(temp.c_str(), 0555);
    } else if (!PrivateMount(temp, "size=64k") ||
               ::mount(nullptr, temp.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        GTEST_SKIP() << "cannot make a read-only folder here (root without mount rights)";
    }
    RecordingFailsCleanly(temp);
    if (::geteuid() != 0) ::chmod(temp.c_str(), 0755);
    ::umount(temp.c_str());
}

TEST_F(RecordingTest, FullTempFolder) {
    const std::string temp = Course() + "full/";
    if (!PrivateMount(temp, "size=16k,nr_inodes=16"))
        GTEST_SKIP() << "cannot make a small tmpfs here (needs root or mount rights)";
    {
        // Fill it to the last byte.
        std::ofstream fill(temp + "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
    }
    fs::remove(temp + "filler.part");
    RecordingFailsCleanly(temp);
    ::umount(temp.c_str());
}

TEST_F(RecordingTest, AClipThatCannotBeDecodedIsReportedAndTheToolGoesOn) {
    host.controls.SetOnCreate([](SimControl& control) {
        if (auto* video = dynamic_cast<SimVideo*>(&control)) video->SetFailOpen(true);
    });
    EXPECT_EQ(Start(), "");
    EXPECT_TRUE(
        Reported(ReportFile, "Unable to open movie: " + manager().VideoFolder() + "clip.wav"));
    host.controls.Bar("frmPavo")->Press("btnVideoPlay");
    host.platform().Advance(1000);
    host.controls.Bar("frmPavo")->Press("btnSeeAll");
    host.platform().Advance(500);
    EXPECT_NO_THROW(host.tool->IToolTalk_Hide());
}

TEST_F(RecordingTest, AClipOfGarbageBytesStillOpensAsAClipOfUnknownLength) {
    std::string garbage = "RIFF\xff\xff\xff\xffWAVEdata\xff\xff\xff\xff";
    garbage += std::string(1000, '\x80');
    fuzz::Write(manager().VideoFolder() + "clip.wav", garbage);
    EXPECT_EQ(Start(), "");
    EXPECT_TRUE(PlaysOn());
}

}  // namespace
}  // namespace orvane::hostile
