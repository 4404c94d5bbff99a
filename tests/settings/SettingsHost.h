// A host for the settings tests: the simulated controls with 15 twips per pixel across and 12
// down (so that a mixed-up axis shows), the fixture folders of tests/data/settings, and fresh
// module-level values for every test.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SimHost.h"
#include "tool/Module.h"

namespace orvane {

inline std::string SettingsData() {
    return std::string(ORVANE_SOURCE_DIR) + "/tests/data/settings/";
}
inline std::string BitmapDir() {
    return SettingsData() + "bitmaps/";
}
inline std::string SupportDir() {
    return SettingsData() + "support/";
}

// The module-level values as a new process has them; a base so that it runs before the tool
// component is made.
struct FreshModule {
    FreshModule() { Module() = ModuleState{}; }
};

struct SettingsHost : FreshModule, SimHost {
    SettingsHost() {
        platform().SetTwipsPerPixel(15, 12);
        manager->SetBitmapFolder(BitmapDir());
        manager->SetSupportFolder(SupportDir());
    }

    // Reads the text as the course's settings file (plus one unrelated key, so that the
    // collection is never empty) and runs IToolTalk_Init.
    bool InitWith(const std::string& text) {
        manager->LoadSettingsText(text + "\nUnrelated.Key = 1\n");
        return Init();
    }

    template <typename T>
    static T& Must(T* control, const std::string& name) {
        if (!control) throw std::runtime_error("no control " + name);
        return *control;
    }
    SimButtonBar& Bar(const std::string& name) { return Must(controls.Bar(name), name); }
    SimVideo& Video() { return Must(controls.Video(), "movQelMovie"); }
    SimRichText& Text(const std::string& name = "rtfText") {
        return Must(controls.RichText(name), name);
    }
    SimSlider& Slider() { return Must(controls.Slider(), "sldVideoSlider"); }
    SimRecorderPanel& Panel() { return Must(controls.Panel(), "Sr_Interface"); }
    SimLabel& PageLabel() { return Must(controls.Label(), "lblPageNo"); }
    SimViewWindow& Window() { return Must(controls.View(), "frmOrvane"); }

    // The texts of the code 5 reports, in order.
    std::vector<std::string> FileReports() const {
        std::vector<std::string> texts;
        for (const auto& report : manager->Reports())
            if (report.code == 5) texts.push_back(report.text);
        return texts;
    }
    // The arguments of every call of op on the control, in order.
    std::vector<std::vector<std::string>> Args(const std::string& control, const std::string& op) {
        std::vector<std::vector<std::string>> args;
        for (const SimCall& call : controls.Log().Calls(control, op)) args.push_back(call.args);
        return args;
    }
    // The last argument list of op on the control (empty when it was not called).
    std::vector<std::string> LastArgs(const std::string& control, const std::string& op) {
        auto all = Args(control, op);
        return all.empty() ? std::vector<std::string>{} : all.back();
    }
};

// The picture is exactly the cx by cy piece of source whose top-left corner is (x, y).
inline ::testing::AssertionResult IsPieceOf(const PicturePtr& clip, const PicturePtr& source, int x,
                                            int y, int cx, int cy) {
    if (!clip) return ::testing::AssertionFailure() << "no picture";
    if (!source) return ::testing::AssertionFailure() << "no source";
    if (clip->Width() != cx || clip->Height() != cy)
        return ::testing::AssertionFailure()
               << "size " << clip->Width() << "x" << clip->Height() << ", not " << cx << "x" << cy;
    for (int row = 0; row < cy; ++row)
        for (int col = 0; col < cx; ++col)
            if (clip->Pixel(col, row) != source->Pixel(x + col, y + row))
                return ::testing::AssertionFailure() << "pixel " << col << "," << row << " differs";
    return ::testing::AssertionSuccess();
}

}  // namespace orvane
