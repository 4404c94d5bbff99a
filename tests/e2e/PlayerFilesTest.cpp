// Where the player keeps the learner's files: under the XDG base directories when they are set,
// under their defaults in $HOME when not, each folder private to the learner. The player runs on
// Qt's offscreen platform with a script that quits at once; a course whose wallpaper is missing
// gives it a report to log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProcessTest.h"

namespace {

using orvane::test::Quote;

namespace fs = std::filesystem;

unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(PlayerFilesTest, GoWhereTheXdgBaseDirectoriesSay) {
    const fs::path dir = fs::path(ORVANE_BINARY_DIR) / "learner-files";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", dir / "course",
             fs::copy_options::recursive);
    std::ofstream(dir / "course/settings.ini", std::ios::app) << "\nPICTURE = no-such.jpg\n";
    std::ofstream(dir / "script.txt") << "quit\n";

    struct Case {
        const char* name;
        std::string environment;  // what is set beside HOME
        fs::path config, state, cache;
    };
    const fs::path xdg = dir / "xdg", home = dir / "home";
    const Case cases[] = {
        {"set",
         "XDG_CONFIG_HOME=" + Quote(xdg / "c") + " XDG_DATA_HOME=" + Quote(xdg / "d") +
             " XDG_STATE_HOME=" + Quote(xdg / "s") + " XDG_CACHE_HOME=" + Quote(xdg / "k"),
         xdg / "c/orvane", xdg / "s/orvane", xdg / "k/orvane"},
        {"unset", "", home / ".config/orvane", home / ".local/state/orvane",
         home / ".cache/orvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command =
            "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME=" +
            Quote(home) + " " + c.environment +
            " QT_QPA_PLATFORM=offscreen ORVANE_PLAYER_SCRIPT=" + Quote(dir / "script.txt") +
            " timeout -k 5 60 " + ORVANE_PLAYER + " --course " + Quote(dir / "course") + " 2>" +
            Quote(dir / "stderr.txt");
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

        EXPECT_TRUE(fs::is_regular_file(c.config / "player.conf"));  // the window's place
        EXPECT_TRUE(fs::is_regular_file(c.state / "reports.log"));
        EXPECT_TRUE(fs::is_directory(c.cache / "Orvane/Temp"));  // the recording's folder
        for (const fs::path& folder : {c.config, c.state, c.cache, c.cache / "Orvane/Temp"})
            EXPECT_EQ(Mode(folder), 0700u) << folder;
    }
    // Nothing went to the places of other programs' habits.
    EXPECT_FALSE(fs::exists(home / ".config/Orvane"));
    EXPECT_FALSE(fs::exists(home / ".local/share/Orvane"));
}

}  // namespace
