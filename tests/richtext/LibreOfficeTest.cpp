// A word processor opens what our writer writes: LibreOffice converts it to text and to XHTML,
// and both show what our own reader shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RtfTestUtil.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

fs::path FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        std::error_code ec;
        fs::path candidate = fs::path(dir) / name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LibreOffice : public ::testing::Test {
  protected:
    void SetUp() override {
        soffice_ = FindOnPath("soffice");
        if (soffice_.empty()) {
            // CI installs it: there a missing program is a failure, never a skip.
            if (std::getenv("CI")) FAIL() << "soffice is not on PATH";
            GTEST_SKIP() << "soffice is not on PATH: install the Debian package "
                            "libreoffice-writer-nogui to run this test";
        }
        std::random_device seed;
        dir_ = fs::temp_directory_path() /
               ("orvane-rtf-" + std::to_string(seed()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir_ / "out");
    }

    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Converts `rtf` with the given filter; returns the output file's bytes ("" on failure).
    // LibreOffice converts any RTF to something, so a run that ends badly or writes nothing is
    // the office's own failure (its first start on a fresh machine has been seen to crash):
    // that is said and tried once more with a new profile; a second one fails the test.
    std::string Convert(const std::string& rtf, const std::string& filter,
                        const std::string& extension) {
        fs::path input = dir_ / "lesson.rtf";
        std::ofstream(input, std::ios::binary) << rtf;
        const fs::path output = dir_ / "out" / ("lesson." + extension);
        std::string failures;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            std::error_code ec;
            fs::remove(output, ec);
            // A private profile, so that runs do not wait for each other's lock; the timeout
            // keeps a wedged office from hanging the test run.
            const fs::path profile = dir_ / ("profile" + std::to_string(attempt));
            const fs::path log = dir_ / ("log" + std::to_string(attempt) + ".txt");
            std::string command;
            if (!FindOnPath("timeout").empty()) command = "timeout 90 ";
            command += "'" + soffice_.string() + "' -env:UserInstallation=file://" +
                       profile.string() + " --headless --convert-to '" + filter + "' --outdir '" +
                       (dir_ / "out").string() + "' '" + input.string() + "' > '" + log.string() +
                       "' 2>&1";
            const int rc = std::system(command.c_str());
            if (rc == 0 && fs::exists(output)) return ReadFile(output);
            const std::string why = "LibreOffice itself failed (attempt " +
                                    std::to_string(attempt) + ", status " + std::to_string(rc) +
                                    ", " + (fs::exists(output) ? "" : "no output, ") +
                                    "its log:\n" + ReadFile(log) + ")";
            failures += why + "\n";
            if (attempt == 1) std::cout << why << "\nTrying once more with a new profile.\n";
        }
        ADD_FAILURE() << failures;
        return {};
    }

    fs::path soffice_;
    fs::path dir_;
};

std::vector<TurnText> Lesson() {
    return {
        {"\\cf(255,0,0)Anna", {"\\cf(0,0,255)Grüße, {Freunde} \\ § 12\\cf0", "日本 😀", ""}},
        {"Bob", {"Yes.", "Yes.", "tab\there – “quoted” €"}},
        {"Émile", {"\\cf(300,0,0)not a marker"}},
    };
}

TextStyle Style() {
    TextStyle style;
    style.ActorFontName = "Arial";
    style.ActorFontSize = 10;
    style.TextFontName = "Times New Roman";
    style.TextFontSize = 12;
    style.SeperatorFontName = "Arial";
    style.SeperatorFontSize = 10;
    style.SeperatorChar = "\\cf(0,128,0):\\cf0";
    return style;
}

TEST_F(LibreOffice, TextHoldsEveryActorAndLineAsOurReaderShowsThem) {
    const std::string rtf = WriteRtf(Lesson(), Style(), true);
    std::string text = Convert(rtf, "txt:Text (encoded):UTF8", "txt");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::erase(text, '\r');
    if (text.ends_with('\n')) text.pop_back();
    EXPECT_EQ(text, U32ToUtf8(ReadRtf(rtf).text));
    EXPECT_EQ(text,
              "Anna:\nGrüße, {Freunde} \\ § 12\n日本 😀\n\nBob:\nYes.\nYes.\n"
              "tab\there – “quoted” €\nÉmile:\n\\cf(300,0,0)not a marker");
}

TEST_F(LibreOffice, KeepsOurFontsSizesColoursAndBold) {
    std::string html =
        Convert(WriteRtf(Lesson(), Style(), true), "html:XHTML Writer File:UTF8", "html");
    // The actor: red, bold, 10 pt Arial; the separator green; the first line blue Times.
    EXPECT_NE(html.find("color:#ff0000; font-family:Arial; font-size:10pt; font-weight:bold;"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("color:#008000; font-family:Arial; font-size:10pt;"), std::string::npos);
    EXPECT_NE(html.find("color:#0000ff; font-family:'Times New Roman'; font-size:12pt;"),
              std::string::npos);
}

// The other way round: LibreOffice writes the lesson back as RTF (its own header, style sheet,
// \hich/\loch hints, \uc0 surrogates, a \par at the very end) and our reader gets the same text
// and look from it.
TEST_F(LibreOffice, OurReaderReadsWhatLibreOfficeWrites) {
    const std::string ours = WriteRtf(Lesson(), Style(), true);
    const std::string theirs = Convert(ours, "rtf:Rich Text Format", "rtf");
    RtfDocument a = ReadRtf(ours);
    RtfDocument b = ReadRtf(theirs);
    rtftest::ExpectWellFormed(b);
    std::u32string text = b.text;
    if (!text.empty() && text.back() == U'\n') text.pop_back();
    EXPECT_EQ(U32ToUtf8(text), U32ToUtf8(a.text)) << theirs;
    for (std::size_t i : {std::size_t(0), std::size_t(4), std::size_t(6), a.text.size() - 1}) {
        SCOPED_TRACE(i);
        const RtfRun& want = rtftest::RunAt(a, i);
        const RtfRun& got = rtftest::RunAt(b, i);
        EXPECT_EQ(got.font, want.font);
        EXPECT_EQ(got.halfPoints, want.halfPoints);
        EXPECT_EQ(got.colour, want.colour);
        EXPECT_EQ(got.bold, want.bold);
    }
}

// An office that crashes at its first start (as one did on a freshly installed machine) is
// told from a fault of ours: said, tried once more, and the conversion checked as ever.
TEST_F(LibreOffice, ACrashOfTheOfficeItselfIsSaidAndTriedOnceMore) {
    const fs::path real = soffice_;
    soffice_ = dir_ / "crashes-once";
    std::ofstream(soffice_) << "#!/bin/sh\nif [ ! -e '" << (dir_ / "crashed").string()
                            << "' ]; then : > '" << (dir_ / "crashed").string()
                            << "'; echo WrappedTargetRuntimeException >&2; kill -SEGV $$; fi\n"
                               "exec '"
                            << real.string() << "' \"$@\"\n";
    fs::permissions(soffice_, fs::perms::owner_all);
    ::testing::internal::CaptureStdout();
    std::string text = Convert(WriteRtf(Lesson(), Style(), true), "txt:Text (encoded):UTF8", "txt");
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("LibreOffice itself failed (attempt 1"), std::string::npos) << said;
    EXPECT_NE(said.find("WrappedTargetRuntimeException"), std::string::npos) << said;
    EXPECT_NE(text.find("Grüße, {Freunde}"), std::string::npos) << text;
}

}  // namespace
}  // namespace orvane
