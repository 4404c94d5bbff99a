// The temp folder that the learner's recordings go to: only a folder no one else can reach is
// accepted, and only recordings of ours are cleaned from it, and only when no other player
// runs.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PrivateFolder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Builds folder trees in good and bad states under the build folder and checks what
// MakePrivateFolder, SessionTempFolder, IsRecordingName and TempFolderClaim make of them. Scratch
// empties and recreates a 0700 folder for each use, so no state passes from one case to the next,
// and returns its canonical path so that links in the build path play no part. MakePrivateFolder
// answers with an empty string on success and a reason otherwise. The claim tests depend on
// lifetimes: a lock lasts as long as its descriptor or claim object does.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(ORVANE_BINARY_DIR) / "tests/private-folder" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
    return fs::canonical(dir);
}

unsigned Me() {
    return unsigned(::geteuid());
}

// Uses lstat, so a link reports its own mode and not its target's. A path that cannot be read
// gives 0, which matches no 0700 check.
mode_t ModeOf(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Hands p to another user: as root by chown; otherwise the check is asked for another user's
// view, which makes everything of ours someone else's.
unsigned GiveAway(const fs::path& p) {
    // The result is the user id to check for. Root keeps id 0 and the path changes owner; a user
    // with id 1000 gets 1001, while the path still belongs to 1000.
    if (Me() == 0) {
        EXPECT_EQ(::lchown(p.c_str(), 65534, 65534), 0);
        return 0;
    }
    return Me() + 1;
}

TEST(PrivateFolder, MadeWithItsParentsAndNarrowedWhenItIsOurs) {
    fs::path dir = Scratch("made");
    fs::path folder = dir / "cache/orvane/Temp";
    EXPECT_EQ(MakePrivateFolder(folder.string() + "/"), "");
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(dir / "cache"), 0700u);

    fs::permissions(folder, fs::perms::all);
    // 0777 without the write bit for others leaves 0775, still open to the group, so the next call
    // has something to narrow.
    fs::permissions(folder, fs::perms::others_write, fs::perm_options::remove);
    EXPECT_EQ(MakePrivateFolder(folder.string()), "");
    EXPECT_EQ(ModeOf(folder), 0700u) << "our own folder is made private";
    // A link above the folder is resolved, and fine when what it leads to is ours.
    fs::create_directory_symlink(dir / "cache", dir / "link");
    EXPECT_EQ(MakePrivateFolder((dir / "link/orvane/Temp").string()), "");
}

TEST(PrivateFolder, AFolderSomeoneElseCouldReachIsRefused) {
    struct Case {
        const char* what;
        // Puts the tree into the bad state and returns the user id to check for. The text in said
        // is also compared further down to pick special handling, so a change to one of those
        // texts must be made in both places.
        std::function<unsigned(const fs::path& dir, const fs::path& folder)> arrange;
        const char* said;
    };
    const Case cases[] = {
        {"the folder is someone else's",
         [](const fs::path&, const fs::path& folder) {
             fs::create_directories(folder);
             return GiveAway(folder);
         },
         "belongs to another user"},
        {"a folder above is someone else's (a prepared $XDG_CACHE_HOME)",
         [](const fs::path& dir, const fs::path& folder) {
             fs::create_directories(folder);
             unsigned user = GiveAway(dir / "cache");
             if (user == 0) {
                 // As root, only the folder above may belong to someone else; the inner one stays
                 // root's, so the refusal has to come from looking at the parents.
                 EXPECT_EQ(::lchown(folder.c_str(), 0, 0), 0);
             }
             return user ? user : Me();
         },
         "belongs to another user"},
        {"a folder above is writable by all and not sticky",
         [](const fs::path& dir, const fs::path&) {
             fs::create_directories(dir / "cache");
             // perms::all is 0777 without the sticky bit, so any user could rename or replace what
             // is inside.
             fs::permissions(dir / "cache", fs::perms::all);
             return Me();
         },
         "cache can be changed by other users"},
        {"the folder is a link to a folder of ours",
         [](const fs::path& dir, const fs::path& folder) {
             fs::create_directories(dir / "elsewhere");
             fs::create_directories(folder.parent_path());
             // The target is ours, so ownership alone would let it pass; the last part of the path
             // must itself be no link, unlike a link higher up.
             fs::create_directory_symlink(dir / "elsewhere", folder);
             return Me();
         },
         "Temp is a symbolic link"},
        {"the folder is a file",
         [](const fs::path&, const fs::path& folder) {
             fs::create_directories(folder.parent_path());
             std::ofstream(folder) << "x";
             return Me();
         },
         "Temp is not a folder"},
        {"a relative path", [](const fs::path&, const fs::path&) { return Me(); },
         "is no absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = Scratch("refused");
        fs::path folder = dir / "cache/orvane/Temp";
        unsigned user = c.arrange(dir, folder);
        // The expected text selects the relative path; the other cases pass the absolute folder
        // with a trailing slash.
        std::string path =
            std::string(c.said) == "is no absolute path" ? "cache/Temp/" : folder.string() + "/";
        std::string why = MakePrivateFolder(path, user);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        // The refusal must come before anything is created, not after the missing folders are
        // made.
        if (std::string(c.said) == "cache can be changed by other users") {
            EXPECT_FALSE(fs::exists(dir / "cache/orvane")) << "made inside a folder others change";
        }
        // Only the link case makes this folder, with the default mode; 0700 here would mean the
        // narrowing went through the link.
        if (fs::is_directory(dir / "elsewhere")) {
            EXPECT_NE(ModeOf(dir / "elsewhere"), 0700u) << "a link was followed";
        }
    }
}

TEST(PrivateFolder, SessionFoldersArePrivateFreshAndGoWithWhatTheyHold) {
    std::string kept;
    {
        SessionTempFolder a("orvane-test-"), b("orvane-test-");
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_EQ(a.Path().back(), '/');
        EXPECT_EQ(ModeOf(a.Path()), 0700u);
        // The path ends in a slash, so the first parent_path only drops that: /tmp/x/ becomes
        // /tmp/x, and the second gives /tmp.
        EXPECT_EQ(fs::path(a.Path()).parent_path().parent_path(), fs::temp_directory_path());
        std::ofstream(a.Path() + "take.wav") << "x";
        kept = a.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(RecordingNames, OnlyTheToolsOwnNamesAreRecordings) {
    const std::string guid = "0123456789ABCDEF0123456789ABCDEF";
    // A bare .wav with no digits before it counts as a recording as well.
    for (const std::string& yes : {guid + ".wav", guid + ".wav.part", std::string(".wav")})
        EXPECT_TRUE(IsRecordingName(yes)) << yes;
    // The near misses include lower-case hex digits, 31 and 33 digits in place of 32, an
    // upper-case extension, a doubled .part and the lock file itself.
    for (const std::string& no :
         std::vector<std::string>{guid, guid + ".WAV", guid + ".wav.part.part", "notes.wav",
                                  "0123456789abcdef0123456789abcdef.wav", guid.substr(1) + ".wav",
                                  guid + "0.wav", std::string(".lock"), guid + ".wavx"})
        EXPECT_FALSE(IsRecordingName(no)) << no;
}

TEST(TempFolderClaim, AloneItRemovesStaleRecordingsOnlyAndNeverFollowsALink) {
    fs::path dir = Scratch("claim");
    fs::path temp = dir / "Temp", outside = dir / "outside";
    fs::create_directories(temp);
    fs::create_directories(outside);
    const std::string a = "0123456789ABCDEF0123456789ABCDEF",
                      b = "FEDCBA9876543210FEDCBA9876543210";
    std::ofstream(temp / (a + ".wav.part")) << "voice";
    std::ofstream(temp / (b + ".wav")) << "voice";
    std::ofstream(temp / "notes.txt") << "mine";
    std::ofstream(outside / "kept.wav") << "not ours";
    // This link and the folder below are named like recordings, so only their kind can keep them
    // from being removed.
    fs::create_symlink(outside / "kept.wav", temp / ("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.wav"));
    fs::create_directory(temp / ("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.wav"));

    {
        // Another player runs (it holds the lock): nothing is cleaned under it.
        int other = ::open((temp / ".lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(other, 0);
        // flock ties a lock to the open file, not to the process, so this separate open stands in
        // for another player. The claim can still be held beside a shared lock, but it must remove
        // nothing.
        ASSERT_EQ(::flock(other, LOCK_SH), 0);
        TempFolderClaim claim(temp.string());
        EXPECT_TRUE(claim.Held());
        EXPECT_EQ(claim.Removed(), 0);
        EXPECT_TRUE(fs::exists(temp / (a + ".wav.part")));
        ::close(other);
    }
    // The other descriptor is closed and the first claim has ended with its scope, so this one is
    // alone. It removes two entries, the .wav.part and the .wav; the text file, the link and the
    // folder stay.
    TempFolderClaim claim(temp.string() + "/");
    EXPECT_EQ(claim.Removed(), 2);
    EXPECT_FALSE(fs::exists(temp / (a + ".wav.part")));
    EXPECT_FALSE(fs::exists(temp / (b + ".wav")));
    EXPECT_TRUE(fs::exists(temp / "notes.txt"));
    EXPECT_TRUE(fs::is_symlink(temp / "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.wav"));
    EXPECT_TRUE(fs::exists(outside / "kept.wav"));
    EXPECT_TRUE(fs::is_directory(temp / "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.wav"));

    // While this claim holds, a second one cleans nothing.
    std::ofstream(temp / (a + ".wav")) << "voice";
    // The first claim is still in scope here, so the new recording must survive even though both
    // claims are in one process.
    TempFolderClaim second(temp.string());
    EXPECT_EQ(second.Removed(), 0);
    EXPECT_TRUE(fs::exists(temp / (a + ".wav")));
}

}  // namespace
}  // namespace orvane
