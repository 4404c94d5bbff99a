// The sample course's first lesson on the Qt controls, as the course player hosts it: the view
// lands in the host's MDI area with its bars, buttons and clip.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "QtButtonBar.h"
#include "QtControlSet.h"
#include "SimManager.h"
#include "tool/COrvane.h"

namespace orvane {
namespace {

TEST(QtSampleLessonTest, TheFirstLessonEmbedsInTheHostWithItsBarsAndClip) {
    const std::string course = ORVANE_SOURCE_DIR "/samples/course/";
    QMainWindow host;
    auto* mdi = new QMdiArea(&host);
    host.setCentralWidget(mdi);
    host.resize(1024, 768);
    host.show();

    QtControlSet controls;
    controls.Qt().SetMessageBoxHandler([](const std::string&) {});
    const WindowHandle hostHandle = controls.Qt().RegisterHostWindow(&host);
    auto manager = std::make_shared<SimManager>();
    ASSERT_TRUE(manager->UseCourseFolder(course, "01-greetings"));

    {
        auto tool = std::make_shared<COrvane>(controls);
        ASSERT_TRUE(tool->IToolTalk_Init(manager, "Orvane", hostHandle));
        tool->IToolTalk_Startup();
        tool->IToolTalk_Show();
        for (const auto& r : manager->Reports()) {
            EXPECT_NE(r.code, 5) << r.text;  // every file of the course was found
        }
        ASSERT_EQ(mdi->subWindowList().size(), 1);
        QMdiSubWindow* sub = mdi->subWindowList().front();
        EXPECT_TRUE(sub->isVisible());
        const auto bars = sub->widget()->findChildren<QWidget*>("frmPavoNavigation");
        ASSERT_EQ(bars.size(), 1);
        EXPECT_TRUE(bars.front()->isVisible());
        tool->IToolTalk_Hide();
        tool->IToolTalk_Shutdown();
    }
    EXPECT_TRUE(mdi->subWindowList().isEmpty() ||
                mdi->subWindowList().front()->widget() == nullptr);
}

}  // namespace
}  // namespace orvane
