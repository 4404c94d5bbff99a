// The player writes its environment only before it starts a thread: a write while another
// thread reads the environment (the tool library's loading, libmpv's start, Qt's own threads)
// can free what that thread is reading, and the player crashed so now and then at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProcessTest.h"
#include "SamplePlayerTest.h"

namespace {

using orvane::test::ReadFile;

class PlayerEnvironmentTest : public orvane::test::SamplePlayerTest {
  protected:
    PlayerEnvironmentTest() : SamplePlayerTest("e2e-environment") {}
};

TEST_F(PlayerEnvironmentTest, NoVariableIsWrittenOnceAThreadRuns) {
    const std::filesystem::path log = dir_ / "environment.txt";
    // The preloaded library comes before the sanitizers' runtime in a sanitized build.
    environment_ =
        " LD_PRELOAD=" + orvane::test::Quote(ORVANE_ENV_GUARD) +
        " ORVANE_ENV_GUARD_PROGRAM=orvane-player ORVANE_ENV_GUARD_LOG=" + orvane::test::Quote(log) +
        " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"";
    // The lesson loaded, its clip played and stopped, a sentence heard: every thread of a
    // lesson has started.
    Run("wait visible frmPavo\n"
        "press frmPavo btnVideoPlay\n"
        "advance 1500\n"
        "press frmPavo btnVideoStop\n"
        "advance 300\n"
        "quit\n");
    EXPECT_EQ(ReadFile(log), "loaded\n");
}

}  // namespace
