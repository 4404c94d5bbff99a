// The learner's takes folder: five kept, the best kept apart, nothing written outside it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "../sim/TempDir.h"
#include "voice/Takes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Runs TakeFolder against a real temporary directory and checks the files it leaves there. Open
// builds root/course/lesson/number and refuses names or links that would lead elsewhere; Add
// copies a recording in as the next numbered take, MarkBest copies a take to best.wav, and Delete
// removes a take or the best. A refused call gives an empty or false result with the reason in the
// error string. The tests compare contents as well as names, since the recordings are short texts
// such as "take 4".
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below `dir`, for "nothing else was written" checks.
std::vector<std::string> Tree(const fs::path& dir) {
    std::vector<std::string> all;
    // Folders are listed as well as files, so a stray empty directory also shows up in the
    // comparison.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        all.push_back(fs::relative(e.path(), dir).string());
    // Directory iteration has no fixed order; sorting lets callers compare against a literal list.
    std::sort(all.begin(), all.end());
    return all;
}

class TakesTest : public ::testing::Test {
  protected:
    // The fixture does not create this path, so a test that calls Open at once also checks that
    // the missing levels are made.
    fs::path Root() const { return fs::path(dir_.path) / "data/orvane/takes"; }
    // A finished recording holding `text`.
    fs::path Recording(const std::string& text) { return dir_.Write("rec.wav", text); }
    // Each test gets a new fixture object and so its own directory. Recording writes the same
    // rec.wav in it every time, replacing the text of the call before.
    TempDir dir_;
};

TEST_F(TakesTest, KeepsTheNewestFiveAndTheBestApart) {
    std::string error;
    auto folder = TakeFolder::Open(Root(), "Course A", "01-greetings.txt", 3, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(folder->Path(), Root() / "Course A/01-greetings.txt/3");
    // Every level from the root down must be open to its owner alone, not just the innermost
    // folder.
    for (const fs::path& level : {Root(), Root() / "Course A", folder->Path()})
        EXPECT_EQ(fs::status(level).permissions() & fs::perms::all, fs::perms::owner_all) << level;

    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(folder->Add(Recording("take " + std::to_string(i)), error)) << error;
    // Takes lists the newest first: after three adds it holds 3, 2, 1, so index 1 is take 2.
    ASSERT_TRUE(folder->MarkBest(folder->Takes()[1], error)) << error;  // take 2
    for (int i = 4; i <= 8; ++i)
        ASSERT_TRUE(folder->Add(Recording("take " + std::to_string(i)), error));

    const auto takes = folder->Takes();
    // Eight takes were added and five are kept, 8 down to 4. Take 2 has been dropped from the
    // list, but the best is a separate copy and outlives it.
    ASSERT_EQ(takes.size(), TakeFolder::kKept);
    EXPECT_EQ(Read(takes.front()), "take 8");
    EXPECT_EQ(Read(takes.back()), "take 4");
    ASSERT_TRUE(folder->Best());
    EXPECT_EQ(Read(*folder->Best()), "take 2");
    // The recording the copies came from is left as it was.
    EXPECT_EQ(Read(dir_.File("rec.wav")), "take 8");

    // Removing the newest, number 8, leaves 7 as the highest, which decides the number given after
    // reopening.
    ASSERT_TRUE(folder->Delete(takes.front(), error)) << error;
    ASSERT_TRUE(folder->Delete(*folder->Best(), error)) << error;
    EXPECT_EQ(folder->Takes().size(), 4u);
    EXPECT_FALSE(folder->Best());
    // Reopening finds the same takes; numbers go on from the newest.
    auto again = TakeFolder::Open(Root(), "Course A", "01-greetings.txt", 3, error);
    ASSERT_TRUE(again);
    auto added = again->Add(Recording("take 9"), error);
    ASSERT_TRUE(added);
    // The next number is the highest one present plus one, 7 + 1, so the deleted 8 is used again
    // although this is the ninth recording.
    EXPECT_EQ(added->filename(), "take-000008.wav");
}

TEST_F(TakesTest, WritesNothingOutsideItsFolder) {
    fs::create_directories(Root());
    const fs::path outside = fs::path(dir_.path) / "outside";
    fs::create_directories(outside);
    std::string error;
    // Names that are not one plain path component: the parent, the folder itself, nothing, a climb
    // out, a separator inside, and a NUL. The last needs its explicit length of 3, because a plain
    // literal would end at the NUL and arrive as a valid "c".
    for (const auto& [course, lesson] :
         std::vector<std::pair<std::string, std::string>>{{"..", "l"},
                                                          {".", "l"},
                                                          {"", "l"},
                                                          {"c", "../../outside"},
                                                          {"a/b", "l"},
                                                          {std::string("c\0d", 3), "l"}}) {
        EXPECT_FALSE(TakeFolder::Open(Root(), course, lesson, 0, error)) << course << "/" << lesson;
    }
    // The names are good here, so only the negative number can be the cause of the refusal.
    EXPECT_FALSE(TakeFolder::Open(Root(), "c", "l", -1, error));

    auto folder = TakeFolder::Open(Root(), "c", "l", 0, error);
    ASSERT_TRUE(folder) << error;
    ASSERT_TRUE(folder->Add(Recording("x"), error));
    // Only its own files can be marked or deleted.
    const fs::path foreign = dir_.Write("outside/keep.wav", "keep");
    EXPECT_FALSE(folder->Delete(foreign, error));
    // The path winds up through the parents and comes back to other.wav in this very folder, so
    // being inside is not enough: the file must also be one of the folder's takes or its best.
    EXPECT_FALSE(folder->Delete(folder->Path() / "../0/../../l/0/other.wav", error));
    EXPECT_FALSE(folder->MarkBest(foreign, error));
    // The refused calls must leave the other file's content alone as well as its place.
    EXPECT_EQ(Read(foreign), "keep");
    EXPECT_EQ(Tree(outside), std::vector<std::string>{"keep.wav"});
}

TEST_F(TakesTest, RefusesAPlantedLink) {
    const fs::path outside = fs::path(dir_.path) / "outside";
    fs::create_directories(outside);
    fs::create_directories(Root() / "c");
    std::string error;
    // A link at any level, from the root down.
    fs::create_directory_symlink(outside, Root() / "c/l");
    // The link stands at the lesson level here, then at the course level, then at the root itself;
    // each must be refused.
    EXPECT_FALSE(TakeFolder::Open(Root(), "c", "l", 0, error));
    // The message has to name the link, which shows that Open did not fail for some other reason.
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    fs::create_directory_symlink(outside, Root() / "linked");
    EXPECT_FALSE(TakeFolder::Open(Root(), "linked", "l", 0, error));
    const fs::path otherRoot = fs::path(dir_.path) / "root-link";
    fs::create_directory_symlink(outside, otherRoot);
    EXPECT_FALSE(TakeFolder::Open(otherRoot, "c", "l", 0, error));
    // A file where a folder should be.
    std::ofstream(Root() / "file");
    EXPECT_FALSE(TakeFolder::Open(Root(), "file", "l", 0, error));
    // Following any of the links would have made lesson or number folders in the target, so an
    // empty tree shows that Open stopped before creating anything there.
    EXPECT_TRUE(Tree(outside).empty());

    // A take that is a link is not a take.
    auto folder = TakeFolder::Open(Root(), "c", "m", 0, error);
    ASSERT_TRUE(folder) << error;
    // The name is a proper take name and the target a regular file, so only its being a link can
    // rule it out.
    fs::create_symlink(dir_.Write("outside/x.wav", "x"), folder->Path() / "take-000001.wav");
    EXPECT_TRUE(folder->Takes().empty());
    EXPECT_FALSE(folder->MarkBest(folder->Path() / "take-000001.wav", error));
    // A recording that is not a regular file is not copied.
    EXPECT_FALSE(folder->Add(outside, error));
}

// What the compare view does with the learner's choice: each step changes the one file chosen,
// and one that cannot be done (a take gone since the list was shown) changes nothing.
TEST_F(TakesTest, MarkingOrDeletingChangesOnlyTheChosenTake) {
    std::string error;
    auto folder = TakeFolder::Open(Root(), "c", "l", 0, error);
    ASSERT_TRUE(folder) << error;
    // Four takes stay under the limit of five, so none is dropped and every change seen below
    // comes from a step.
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(folder->Add(Recording("take " + std::to_string(i)), error)) << error;
    const fs::path dir = folder->Path();
    // Gives each entry as name=text for the whole folder, so a swapped content or a leftover
    // temporary file fails the comparison just as a missing take does.
    auto contents = [&] {
        std::vector<std::string> all;
        for (const std::string& name : Tree(dir)) all.push_back(name + "=" + Read(dir / name));
        return all;
    };
    using Files = std::vector<std::string>;
    // The steps run in order on one folder, so each list of files is also the starting point of
    // the next step and they cannot be reordered alone. Take 4 is marked and then deleted, which
    // shows that best.wav is a copy; the failing steps after it repeat the same list because
    // nothing may change.
    const struct {
        const char* what;
        std::function<bool()> step;
        bool ok;
        Files after;
    } steps[] = {
        {"mark take 2",
         [&] { return folder->MarkBest(dir / "take-000002.wav", error); },
         true,
         {"best.wav=take 2", "take-000001.wav=take 1", "take-000002.wav=take 2",
          "take-000003.wav=take 3", "take-000004.wav=take 4"}},
        {"mark take 4 over it",
         [&] { return folder->MarkBest(dir / "take-000004.wav", error); },
         true,
         {"best.wav=take 4", "take-000001.wav=take 1", "take-000002.wav=take 2",
          "take-000003.wav=take 3", "take-000004.wav=take 4"}},
        {"delete take 4, the best stays",
         [&] { return folder->Delete(dir / "take-000004.wav", error); },
         true,
         {"best.wav=take 4", "take-000001.wav=take 1", "take-000002.wav=take 2",
          "take-000003.wav=take 3"}},
        {"mark a take that is gone",
         [&] { return folder->MarkBest(dir / "take-000004.wav", error); },
         false,
         {"best.wav=take 4", "take-000001.wav=take 1", "take-000002.wav=take 2",
          "take-000003.wav=take 3"}},
        {"delete a take that is gone",
         [&] { return folder->Delete(dir / "take-000004.wav", error); },
         false,
         {"best.wav=take 4", "take-000001.wav=take 1", "take-000002.wav=take 2",
          "take-000003.wav=take 3"}},
        {"mark the best itself",
         [&] { return folder->MarkBest(dir / "best.wav", error); },
         false,
         {"best.wav=take 4", "take-000001.wav=take 1", "take-000002.wav=take 2",
          "take-000003.wav=take 3"}},
    };
    for (const auto& s : steps) {
        // A message left by an earlier failing step would otherwise count against a later one that
        // succeeds.
        error.clear();
        EXPECT_EQ(s.step(), s.ok) << s.what << ": " << error;
        // Result and message must agree: success leaves the string empty and failure fills it.
        EXPECT_EQ(s.ok, error.empty()) << s.what;
        // No half-made file is left beside them either.
        EXPECT_EQ(contents(), s.after) << s.what;
    }
}

TEST_F(TakesTest, MakesAnOpenFolderPrivate) {
    fs::create_directories(Root() / "c");
    // Set explicitly because the mode given by create_directories depends on the process umask.
    fs::permissions(Root() / "c", fs::perms::all);
    std::string error;
    ASSERT_TRUE(TakeFolder::Open(Root(), "c", "l", 1, error)) << error;
    // The course folder existed before Open, so its permissions have to be narrowed and not only
    // set on folders newly made.
    EXPECT_EQ(fs::status(Root() / "c").permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace orvane
