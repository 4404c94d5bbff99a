// The base of the end-to-end tests that need only the player: runs of the real player on the
// sample course (or a course of the test's own) under Xvfb, each driven by an automation
// script, with a home of its own that stays from one run to the next (the learner's config,
// data, state and cache folders).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessTest.h"

namespace orvane::test {

class SamplePlayerTest : public ::testing::Test {
  protected:
    // folder: the test's folder under the build folder, emptied before each test.
    explicit SamplePlayerTest(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        if (!HaveCommand("xvfb-run")) {
            if (std::getenv("CI")) FAIL() << "needs xvfb-run";
            GTEST_SKIP() << "needs xvfb-run: apt-get install xvfb xauth";
        }
        dir_ = std::filesystem::path(ORVANE_BINARY_DIR) / folder_;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "home");
        course_ = std::filesystem::path(ORVANE_SOURCE_DIR) / "samples/course";
    }

    // One run of the player on the sample course: its dumps, in order. A failed step or a
    // failed exit fails the test; so does anything on stderr when quietStderr_ is set.
    std::vector<nlohmann::json> Run(const std::string& script) {
        namespace fs = std::filesystem;
        WriteFile(dir_ / "script.txt", script);
        fs::remove(dir_ / "host.jsonl");
        const fs::path home = dir_ / "home";
        const std::string command =
            "HOME=" + Quote(home) + " XDG_CONFIG_HOME=" + Quote(home / "config") +
            " XDG_DATA_HOME=" + Quote(home / "data") + " XDG_STATE_HOME=" + Quote(home / "state") +
            " XDG_CACHE_HOME=" + Quote(home / "cache") + environment_ +
            " ORVANE_PLAYER_SCRIPT=" + Quote(dir_ / "script.txt") +
            " ORVANE_PLAYER_LOG=" + Quote(dir_ / "host.jsonl") +
            " timeout -k 5 120 xvfb-run -a -s '-screen 0 " + screen_ + "' " + ORVANE_PLAYER +
            " --course " + Quote(course_) + arguments_ + " 2>" + Quote(dir_ / "stderr.txt");
        EXPECT_EQ(Shell(command), 0) << ReadFile(dir_ / "stderr.txt");
        if (quietStderr_) {
            EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");
        }
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(ReadFile(dir_ / "host.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            const nlohmann::json entry = nlohmann::json::parse(line);
            if (entry.contains("step")) {
                EXPECT_TRUE(entry["ok"].get<bool>()) << entry.dump();
            }
            if (entry.contains("dump")) dumps.push_back(entry["dump"]);
        }
        return dumps;
    }

    std::filesystem::path dir_;
    // Set in a test's SetUp, after the base's: the course the player opens (the sample's by
    // default), the player's arguments after it (each with a space before), the screen.
    std::filesystem::path course_;
    std::string arguments_;
    // Variables of the player's run, each "NAME=value" with a space before (the shell expands
    // them); they reach the launcher and the X server too.
    std::string environment_;
    std::string screen_ = "1680x1050x24";
    bool quietStderr_ = false;

  private:
    std::string folder_;
};

}  // namespace orvane::test
