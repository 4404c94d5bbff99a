// A lesson of the sample course on the Qt controls, in a host window with an MDI area, as the
// player embeds it. The script may be the sample's first lesson or one a test writes.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <memory>
#include <string>
#include <vector>

#include "QtButtonBar.h"
#include "QtControlSet.h"
#include "QtRichText.h"
#include "SimManager.h"
#include "tool/COrvane.h"
#include "tool/Module.h"

namespace orvane::qt_view {

inline std::string SampleCourse() {
    return ORVANE_SOURCE_DIR "/samples/course/";
}

inline std::vector<std::string> SampleLesson() {
    SimManager manager;
    manager.UseCourseFolder(SampleCourse(), "01-greetings");
    return manager.Script().Lines();
}

struct LessonHost {
    QMainWindow host;
    QMdiArea* mdi = new QMdiArea(&host);
    QtControlSet controls;
    std::shared_ptr<SimManager> manager = std::make_shared<SimManager>();
    std::shared_ptr<COrvane> tool;

    // Shows the lesson; false (with the failure added) when it could not start.
    bool Open(const std::vector<std::string>& script) {
        Module() = ModuleState{};
        host.setCentralWidget(mdi);
        host.resize(1000, 760);
        host.show();
        if (!manager->UseCourseFolder(SampleCourse())) return false;
        manager->SetScript(script);
        tool = std::make_shared<COrvane>(controls);
        if (!tool->IToolTalk_Init(manager, "Orvane", controls.Qt().RegisterHostWindow(&host)))
            return false;
        tool->IToolTalk_Startup();
        tool->IToolTalk_Show();
        QCoreApplication::processEvents();
        for (const auto& r : manager->Reports())
            ADD_FAILURE() << "report " << r.code << ": " << r.text;
        return true;
    }
    ~LessonHost() {
        if (!tool) return;
        tool->IToolTalk_Hide();
        tool->IToolTalk_Shutdown();
        tool.reset();
    }

    // The view's window sized to this many pixels, as the player sizes it to its lesson area.
    void SizeView(int width, int height) {
        const float tx = controls.Qt().TwipsPerPixelX(), ty = controls.Qt().TwipsPerPixelY();
        tool->IToolTalk_Move(0, 0.0, width * tx, height * ty);
        QCoreApplication::processEvents();
    }

    frmOrvane& View() { return tool->View(); }
    QtRichText& Transcript() { return dynamic_cast<QtRichText&>(View().rtfText()); }
    QtButtonBar& Bar(const char* name) {
        if (std::string(name) == "frmPavoSeeAll")
            return dynamic_cast<QtButtonBar&>(View().frmPavoSeeAll());
        return dynamic_cast<QtButtonBar&>(View().frmPavo());
    }
    QWidget* ViewWidget() { return Bar("frmPavo").Widget()->parentWidget(); }
};

}  // namespace orvane::qt_view
