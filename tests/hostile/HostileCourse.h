// A course for hostile-input tests: the sim host with real files in its folders, a small good
// lesson and settings, and the learner's first steps (Play, time passing) with what the host
// was told at hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostileFiles.h"
#include "SimHost.h"
#include "course/CourseFolder.h"
#include "course/TextDecoding.h"
#include "tool/Module.h"

namespace orvane::hostile {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& name) {
    return std::string(ORVANE_SOURCE_DIR) + "/tests/data/hostile/" + name;
}

// clip.wav (3 s) in video/, a.wav in audio/, b.bmp in bitmaps/ and support/, h.htm and
// nav.bar in support/.
inline void FillCourse(SimManager& m) {
    using fuzz::Write;
    Write(m.VideoFolder() + "clip.wav", fuzz::Wav(3));
    Write(m.AudioFolder() + "a.wav", fuzz::Wav(0.5));
    Write(m.BitmapFolder() + "b.bmp", fuzz::Bmp());
    Write(m.SupportFolder() + "b.bmp", fuzz::Bmp());
    Write(m.SupportFolder() + "h.htm", "<p>help</p>");
    Write(m.SupportFolder() + "nav.bar", "btnA = 109,b.bmp,0,0\n");
}

inline std::vector<std::string> GoodLesson() {
    return {"VIDEO clip.wav",  "ACTOR Anna", "TEXT Good morning!", "AVSTART 0.5", "AVEND 1.2",
            "SLOWAUDIO a.wav", "ACTOR Ben",  "TEXT Hello.",        "AVSTART 1.5", "AVEND 2.5"};
}

class HostileCourse : public ::testing::Test {
  protected:
    SimHost host;

    void SetUp() override {
        FillCourse(*host.manager);
        host.manager->LoadSettingsText("WIDTH = 800\nHEIGHT = 600\nbtnVideoPlay.Bmp = b.bmp\n");
        host.manager->SetScript(GoodLesson());
    }
    SimManager& manager() { return *host.manager; }
    std::string Course() const { return host.manager->CourseFolder(); }

    // The script lines a host reads from a lesson file holding these bytes.
    std::vector<std::string> ScriptFile(const std::string& bytes) {
        const std::string path = Course() + "lesson.txt";
        fuzz::Write(path, bytes);
        return SplitLines(ReadCourseTextFile(path));
    }

    // Init and Startup, as the host does them; the Startup's ToolError (if any) is returned.
    std::string Start() {
        EXPECT_TRUE(host.Init());
        try {
            host.Startup();
        } catch (const ToolError& e) {
            return e.what();
        }
        return {};
    }

    // Presses Play and lets a second pass; true when the clip played on.
    bool PlaysOn() {
        SimVideo* video = host.controls.Video();
        SimButtonBar* bar = host.controls.Bar("frmPavo");
        if (!video || !bar || !video->IsOpen()) return false;
        const double before = video->Position();
        bar->Press("btnVideoPlay");
        host.platform().Advance(1000);
        return video->Position() > before;
    }

    std::vector<SimManager::Report> Reports(std::int32_t code) const {
        std::vector<SimManager::Report> out;
        for (const auto& r : host.manager->Reports())
            if (r.code == code) out.push_back(r);
        return out;
    }
    bool Reported(std::int32_t code, const std::string& part) const {
        for (const auto& r : Reports(code))
            if (r.text.find(part) != std::string::npos) return true;
        return false;
    }
    // True when a control or the platform was asked to read a file whose path holds part.
    bool Read(const std::string& part) {
        for (const SimCall& c : host.log().All()) {
            if (c.op != "LoadPicture" && c.op != "LoadCursorFromFile" && c.op != "Open" &&
                c.op != "PlayFile" && c.op != "LoadScript")
                continue;
            for (const std::string& a : c.args)
                if (a.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace orvane::hostile
