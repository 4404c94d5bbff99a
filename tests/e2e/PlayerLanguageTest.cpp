// The player in the system's language: its menus, window title and buttons in French or German
// (LANGUAGE and LANG as a desktop session sets them), the key names of Qt's own translations,
// English when the language has no translation, and the command line's messages too. The
// player runs under its own X server (the xcb platform names keys as a desktop does).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ProcessTest.h"

namespace {

using orvane::test::Quote;
using orvane::test::ReadFile;

namespace fs = std::filesystem;
using nlohmann::json;

class PlayerLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            // CI installs it: there a missing tool is a failure, never a skip.
            if (std::getenv("CI")) FAIL() << "needs xvfb-run";
            GTEST_SKIP() << "needs xvfb-run: apt-get install xvfb xauth";
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "player-language";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
        std::ofstream(dir_ / "script.txt") << "dump\nquit\n";
    }

    // The player's command line, in the language the variables give, with its own home.
    std::string Command(const std::string& language, const std::string& arguments) const {
        const fs::path home = dir_ / "home";
        return "env -u LC_ALL -u LC_MESSAGES LANGUAGE=" + language + " LANG=" + language +
               ".UTF-8 HOME=" + Quote(home) + " XDG_CONFIG_HOME=" + Quote(home / "config") +
               " XDG_STATE_HOME=" + Quote(home / "state") +
               " XDG_CACHE_HOME=" + Quote(home / "cache") + " " + ORVANE_PLAYER + " " + arguments;
    }

    // One run of the player under Xvfb on the script "dump, quit": its dump (null, with the test
    // failed, when the run failed or dumped nothing).
    json Dump(const std::string& language, const std::string& arguments) const {
        const fs::path log = dir_ / "host.jsonl";
        fs::remove(log);
        const std::string command =
            "ORVANE_PLAYER_SCRIPT=" + Quote(dir_ / "script.txt") +
            " ORVANE_PLAYER_LOG=" + Quote(log) + " timeout -k 5 120 xvfb-run -a " +
            Command(language, arguments + " 2>" + Quote(dir_ / "stderr.txt"));
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                                   << ReadFile(dir_ / "stderr.txt");
        json dump;
        std::istringstream lines(ReadFile(log));
        for (std::string line; std::getline(lines, line);) {
            const json entry = json::parse(line, nullptr, false);
            if (entry.is_object() && entry.contains("dump")) dump = entry["dump"];
        }
        EXPECT_TRUE(dump.is_object()) << ReadFile(log);
        return dump;
    }

    fs::path dir_;
};

TEST_F(PlayerLanguageTest, MenusTitleAndButtonsAreInTheSystemLanguage) {
    struct Case {
        const char* language;
        std::string title, course, lessonList, quit, quitKey, help, shortcuts, culture;
    };
    const Case cases[] = {
        {"fr", "Greetings — Lecteur de cours Orvane", "&Cours", "&Liste des leçons", "&Quitter",
         "Ctrl+Q", "&Aide", "&Raccourcis clavier", "Conseils culturels"},
        // Qt's own words: the modifier's name comes from Qt's German translation.
        {"de", "Greetings — Orvane Kursplayer", "&Kurs", "&Lektionsliste", "&Beenden", "Strg+Q",
         "&Hilfe", "&Tastenkürzel", "Kulturtipps"},
        // A language the player has no translation for: English throughout, Qt's words too.
        {"es", "Greetings — Orvane course player", "&Course", "&Lesson list", "&Quit", "Ctrl+Q",
         "&Help", "&Keyboard shortcuts", "Culture Tips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const json dump = Dump(c.language, "");
        ASSERT_TRUE(dump.is_object());

        EXPECT_EQ(dump["windowTitle"], c.title);
        const json& menus = dump["menus"];
        ASSERT_EQ(menus.size(), 2u) << menus.dump();
        EXPECT_EQ(menus[0]["title"], c.course);
        EXPECT_EQ(menus[0]["items"][0]["text"], c.lessonList);
        EXPECT_EQ(menus[0]["items"].back()["text"], c.quit);
        EXPECT_EQ(menus[0]["items"].back()["shortcut"], c.quitKey);
        EXPECT_EQ(menus[1]["title"], c.help);
        EXPECT_EQ(menus[1]["items"][0]["text"], c.shortcuts);
        EXPECT_EQ(dump["resourceButtons"][1], c.culture);
    }
}

// The author's view and the message about a broken progress file, in the two languages.
TEST_F(PlayerLanguageTest, TheAuthorViewAndTheProgressMessagesAreTranslated) {
    struct Case {
        const char* language;
        std::string status, checking, brokenProgress, why;
    };
    const Case cases[] = {
        {"fr",
         "Choisissez une phrase : elle joue en boucle pendant que vous déplacez son début et sa "
         "fin.",
         "orvane-check lit la leçon...", "Votre fichier de progression ",
         "(ce n'est pas un fichier de progression du lecteur de cours)"},
        {"de",
         "Wählen Sie einen Satz: Er wird immer wieder abgespielt, während Sie seinen Anfang und "
         "sein Ende verschieben.",
         "orvane-check liest die Lektion...", "Ihre Fortschrittsdatei ",
         "(keine Fortschrittsdatei des Kursplayers)"},
    };
    const fs::path progress = dir_ / "home/state/orvane/progress/course.progress";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fs::create_directories(progress.parent_path());
        std::ofstream(progress) << "not a progress file\n";
        const json dump =
            Dump(c.language,
                 "--author --course " + Quote(fs::path(ORVANE_SOURCE_DIR) / "samples/course"));
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["author"]["status"], c.status);
        ASSERT_FALSE(dump["author"]["problems"].empty());
        EXPECT_EQ(dump["author"]["problems"][0]["text"], c.checking);
        ASSERT_EQ(dump["reports"].size(), 1u) << dump["reports"].dump();
        const std::string said = dump["reports"][0];
        EXPECT_EQ(said.rfind(c.brokenProgress, 0), 0u) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
    }
}

// The lesson list's progress lines: each count agrees its words in the language, and a line
// longer than the list (French) wraps instead of scrolling the list sideways.
TEST_F(PlayerLanguageTest, TheLessonListsProgressIsWordedAndFitsInEveryLanguage) {
    struct Case {
        const char* language;
        std::string one, more;
    };
    const Case cases[] = {
        {"fr", "Greetings\n1 réplique écoutée sur 5, 0 enregistrée",
         "Introductions\n3 répliques écoutées sur 4, 2 enregistrées"},
        {"de", "Greetings\n1 von 5 Redebeiträgen gehört, 0 aufgenommen",
         "Introductions\n3 von 4 Redebeiträgen gehört, 2 aufgenommen"},
        {"en", "Greetings\n1 of 5 turns played, 0 recorded",
         "Introductions\n3 of 4 turns played, 2 recorded"},
    };
    const fs::path progress = dir_ / "home/state/orvane/progress/course.progress";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fs::create_directories(progress.parent_path());
        std::ofstream(progress) << "orvane-progress 1\ncourse course\nlast 01-greetings\n"
                                   "lesson 01-greetings\nturns 5\nplace 0\nplayed 0\nrecorded\n"
                                   "lesson 02-introductions\nturns 4\nplace 2\nplayed 0-2\n"
                                   "recorded 1-2\n";
        const json dump =
            Dump(c.language, "--course " + Quote(fs::path(ORVANE_SOURCE_DIR) / "samples/course"));
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["lessons"], (json{c.one, c.more}));
        EXPECT_EQ(dump["lessonsFit"], true);
    }
}

TEST_F(PlayerLanguageTest, TheCommandLineAnswersInTheSystemLanguage) {
    // Answered before any window exists, so no display is needed.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " +
        Command("fr", "--lesson nulle-part >/dev/null 2>" + Quote(dir_ / "stderr.txt"));
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ReadFile(dir_ / "stderr.txt"),
              "orvane-player: le cours n'a pas de leçon « nulle-part »\n");
}

}  // namespace
