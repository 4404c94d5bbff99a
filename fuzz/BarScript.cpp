// The Qt button bar's script reader: the bytes as a bar script file loaded into a bar of the
// Qt control set (offscreen), with a bitmap folder holding b.bmp, then the bar drawn.
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostileFiles.h"
#include "QtButtonBar.h"
#include "QtPlatform.h"

namespace {

struct QtWorld {
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::string folder;
    QApplication* app;
    orvane::QtPlatform* platform;
    QWidget* view;
    QtWorld() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = new QApplication(argc, argv);
        platform = new orvane::QtPlatform();
        view = new QWidget();
        view->resize(400, 100);
        folder = "/tmp/orvane-fuzz-bar-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        orvane::fuzz::Write(folder + "/b.bmp", orvane::fuzz::Bmp());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QtWorld* qt = new QtWorld();
    if (size > 16 * 1024) return 0;
    const std::string script = qt->folder + "/bar.txt";
    orvane::fuzz::Write(script, std::string(reinterpret_cast<const char*>(data), size));
    {
        orvane::QtButtonBar bar(*qt->platform, qt->view, "frmPavoNavigation");
        bar.SetBitmapPath(qt->folder);
        bar.SetWidth(300);
        bar.SetHeight(40);
        bar.AddButton("btnExit", "109,b.bmp,0,0");
        try {
            bar.LoadScript(script);
        } catch (const orvane::ToolError&) {
        }
        bar.SetButtonState("btnExit", 1, true);
        bar.Widget()->grab();
    }
    QCoreApplication::processEvents();
    return 0;
}
