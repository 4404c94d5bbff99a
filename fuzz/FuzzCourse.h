// Shared pieces of the fuzz targets that run the whole tool: a course folder holding a few
// real files the fuzzed text can name, and the host's usual calls with the errors a host is
// meant to see (ToolError) caught. Any other exception escapes and is a finding.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HostileFiles.h"
#include "SimHost.h"
#include "course/TextDecoding.h"

namespace orvane::fuzz {

// Files the fuzzed settings and scripts may name: clip.wav (3 s) and a.wav in video/ and
// audio/, b.bmp and c.bmp in bitmaps/, h.htm, b.bmp and nav.bar in support/.
inline void FillCourse(SimManager& m) {
    Write(m.VideoFolder() + "clip.wav", Wav(3));
    Write(m.AudioFolder() + "a.wav", Wav(0.5));
    Write(m.BitmapFolder() + "b.bmp", Bmp());
    Write(m.BitmapFolder() + "c.bmp", Bmp());
    Write(m.SupportFolder() + "b.bmp", Bmp());
    Write(m.SupportFolder() + "h.htm", "<p>help</p>");
    Write(m.SupportFolder() + "nav.bar", "btnA = 109,b.bmp,0,0\nbtnB = 101,c.bmp,40,0\n");
}

// The course filled, an 800 x 600 window, and the lesson script given: ready for Init.
inline void PrepareLesson(SimManager& m, std::vector<std::string> script) {
    FillCourse(m);
    m.LoadSettingsText("WIDTH = 800\nHEIGHT = 600\n");
    m.SetScript(std::move(script));
}

// The lines of a course text file as the host hands them over.
inline std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
    return SplitLines(
        DecodeCourseText(std::string_view(reinterpret_cast<const char*>(data), size)));
}

// Runs a call the way a host does: a ToolError goes back to the host and is not a fault.
template <typename F>
void HostCall(F&& call) {
    try {
        call();
    } catch (const ToolError&) {
    }
}

// Startup, then a little of a learner's use: Play, time passing, a link, the See-All view,
// the recorder, Stop.
inline void PlayALittle(SimHost& host) {
    HostCall([&] { host.Startup(); });
    SimControlSet& c = host.controls;
    SimPlatform& p = host.platform();
    auto press = [&](const char* bar, const char* button) {
        HostCall([&] {
            if (SimButtonBar* b = c.Bar(bar)) b->Press(button);
            p.Advance(300);
        });
    };
    press("frmPavo", "btnVideoPlay");
    HostCall([&] { p.Advance(1500); });
    HostCall([&] {
        if (SimRichText* r = c.RichText("rtfText")) r->ClickLink(1);
        p.Advance(700);
    });
    HostCall([&] {
        if (SimRecorderPanel* panel = c.Panel()) panel->ClickPlay();
        p.Advance(500);
    });
    press("frmPavo", "btnVideoFwd");
    press("frmPavo", "btnSeeAll");
    press("frmPavoSeeAll", "btnPageNext");
    press("frmPavoSeeAll", "btnBack");
    press("frmPavo", "btnVideoStop");
    HostCall([&] { host.tool->IToolTalk_Hide(); });
    HostCall([&] { host.tool->IToolTalk_Shutdown(); });
}

}  // namespace orvane::fuzz
