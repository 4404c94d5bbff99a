// Saving over a file another program may have changed: the backup, the kept permissions, and
// a change on disk never overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AtomicFile.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh folder holding one lesson file with known bytes, calls
// ReplaceFileIfUnchanged with the bytes it believes are on disk, and then reads the folder back.
// The result code, the error text and the files left behind are checked together, since a refused
// save must also leave no trace. Read and Write use binary streams, so the \r\n endings are
// compared byte for byte.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(ORVANE_BINARY_DIR) / "tests/atomic-file" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left: an old .bak would break the check that a refused save
        // makes no backup.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "lesson.txt").string();
        backup_ = file_ + ".bak";
        Write(file_, "old\r\n");
    }
    fs::path dir_;
    std::string file_, backup_;
};

TEST_F(SaveTest, ReplacesAnUnchangedFileKeepingABackupAndItsPermissions) {
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a match after
    // the save shows the mode was carried over.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_EQ(ReplaceFileIfUnchanged(file_, "old\r\n", "new\r\n", backup_, error),
              SaveResult::Saved)
        << error;
    EXPECT_EQ(Read(file_), "new\r\n");
    EXPECT_EQ(Read(backup_), "old\r\n");
    EXPECT_EQ(fs::status(file_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A second save keeps the file before it.
    ASSERT_EQ(ReplaceFileIfUnchanged(file_, "new\r\n", "newer\r\n", backup_, error),
              SaveResult::Saved);
    EXPECT_EQ(Read(backup_), "new\r\n");
    // directory_iterator leaves out . and .., so a name with a leading dot can only be something
    // the saves left behind.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "left: " << entry.path();
}

TEST_F(SaveTest, NeverOverwritesAChangeOnDisk) {
    Write(file_, "someone else's\n");
    std::string error;
    EXPECT_EQ(ReplaceFileIfUnchanged(file_, "old\r\n", "new\r\n", backup_, error),
              SaveResult::ChangedOnDisk);
    EXPECT_NE(error.find("changed on disk"), std::string::npos) << error;
    EXPECT_EQ(Read(file_), "someone else's\n");
    EXPECT_FALSE(fs::exists(backup_));
    // A deleted file counts as changed too: the save must not bring it back.
    fs::remove(file_);
    EXPECT_EQ(ReplaceFileIfUnchanged(file_, "old\r\n", "new\r\n", backup_, error),
              SaveResult::ChangedOnDisk);
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SaveTest, ABackupThatCannotBeMadeFailsAndLeavesTheFile) {
    std::string error;
    // The folder "no" does not exist, so the backup cannot be written, and the lesson must still
    // hold its old bytes.
    EXPECT_EQ(
        ReplaceFileIfUnchanged(file_, "old\r\n", "new\r\n", (dir_ / "no/such.bak").string(), error),
        SaveResult::Failed);
    EXPECT_NE(error.find("backup"), std::string::npos) << error;
    EXPECT_EQ(Read(file_), "old\r\n");
}

}  // namespace
}  // namespace orvane
