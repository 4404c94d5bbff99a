// The sample course's first lesson on the Qt controls: the transcript that our writer builds,
// read back by the rich-text control, has a working link on every sentence.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "QtControlSet.h"
#include "QtRichText.h"
#include "SimManager.h"
#include "tool/COrvane.h"

namespace orvane {
namespace {

TEST(SampleLesson, EverySentenceOfTheTranscriptIsALink) {
    const std::string course = ORVANE_SOURCE_DIR "/samples/course/";
    QMainWindow host;
    auto* mdi = new QMdiArea(&host);
    host.setCentralWidget(mdi);
    host.resize(900, 700);
    host.show();

    QtControlSet controls;
    auto manager = std::make_shared<SimManager>();
    ASSERT_TRUE(manager->UseCourseFolder(course, "01-greetings"));
    const std::vector<std::string> script = manager->Script().Lines();
    ASSERT_FALSE(script.empty());
    auto tool = std::make_shared<COrvane>(controls);
    ASSERT_TRUE(tool->IToolTalk_Init(manager, "Orvane", controls.Qt().RegisterHostWindow(&host)));
    tool->IToolTalk_Startup();
    tool->IToolTalk_Show();
    // Lets the queued show and paint events run first, so the visibility check and the grabs below
    // see the finished window.
    QCoreApplication::processEvents();
    for (const auto& r : manager->Reports()) ADD_FAILURE() << "report " << r.code << ": " << r.text;

    auto* rt = dynamic_cast<QtRichText*>(&tool->View().rtfText());
    ASSERT_NE(rt, nullptr);
    ASSERT_TRUE(rt->Widget()->isVisible());
    std::vector<std::string> sentences;
    for (const std::string& line : script) {
        // Five is the length of "TEXT ". For "TEXT Hello [CT" the tag is found at 10, so 5
        // characters, "Hello", are kept. Without a tag, npos - 5 is still a huge count and substr
        // stops at the end of the line.
        if (line.rfind("TEXT ", 0) == 0) sentences.push_back(line.substr(5, line.find(" [CT") - 5));
    }
    ASSERT_EQ(sentences.size(), 6u);
    // Hovering each sentence draws it in the rollover colour of the settings (a line with a
    // culture tip is one link with its tip).
    QWidget* vp = qobject_cast<QAbstractScrollArea*>(rt->Widget())->viewport();
    // Counts pixels whose summed channel distance from (200, 30, 30) is under 60, which lets in
    // softened glyph edges: (180, 40, 45) is 45 away and counts, (200, 30, 90) is 60 away and does
    // not.
    auto rolledPixels = [&](QRect area) {
        const QImage shot = vp->grab().toImage();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += std::abs(c.red() - 200) + std::abs(c.green() - 30) + std::abs(c.blue() - 30) <
                     60;
            }
        }
        return n;
    };
    for (const std::string& s : sentences) {
        SCOPED_TRACE(s);
        const std::size_t found = rt->PlainText().find(QString::fromStdString(s).toStdU32String());
        ASSERT_NE(found, std::u32string::npos);
        const auto at = std::int32_t(found);
        rt->SetCaretPosition(at);
        rt->LineScroll(std::int16_t(rt->CaretLine() - rt->FirstVisibleLine()));
        const QRect word = rt->CharRect(at) | rt->CharRect(at + 2);
        ASSERT_FALSE(word.isEmpty());
        // No such pixel may be there before the hover, or the check after it would prove nothing.
        EXPECT_EQ(rolledPixels(word), 0);
        QTest::mouseMove(vp, rt->CharRect(at + 1).center());
        EXPECT_GT(rolledPixels(word), 0);
        // Parks the pointer in the far corner so that the next sentence starts without a hover.
        QTest::mouseMove(vp, QPoint(vp->width() - 1, vp->height() - 1));
    }
    // The view is hidden, shut down and released while its controls and host window still exist.
    tool->IToolTalk_Hide();
    tool->IToolTalk_Shutdown();
    tool.reset();
}

}  // namespace
}  // namespace orvane
