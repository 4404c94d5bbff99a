// The sample course's first lesson on the Qt controls: the transcript that our writer builds,
// read back by the rich-text control, has a working link on every sentence.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <memory>
#include <string>
#include <vector>

#include "QtControlSet.h"
#include "SimManager.h"
#include "tool/COrvane.h"

namespace orvane {
namespace {

// Runs the first sample lesson in a real main window and hovers over each sentence of the
// transcript with a simulated mouse. Lines reads the lesson script, which serves twice: the
// simulated manager feeds it to the tool, and the test takes from it the sentences it expects to
// find. A link is recognised by its effect, a coloured extra selection in the text control.
std::vector<std::string> Lines(const QString& path) {
    std::vector<std::string> out;
    QFile f(path);
    // A file that cannot be opened gives an empty list, which the caller's check on script turns
    // into a failure.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    while (!f.atEnd()) out.push_back(f.readLine().trimmed().toStdString());
    return out;
}

TEST(SampleLesson, EverySentenceOfTheTranscriptIsALink) {
    const std::string course = ORVANE_SOURCE_DIR "/samples/course/";
    QMainWindow host;
    auto* mdi = new QMdiArea(&host);
    host.setCentralWidget(mdi);
    host.resize(900, 700);
    host.show();

    QtControlSet controls;
    auto manager = std::make_shared<SimManager>();
    ASSERT_TRUE(manager->LoadSettingsFile(course + "settings.ini"));
    std::vector<std::string> script =
        Lines(QString::fromStdString(course + "lessons/01-greetings.txt"));
    ASSERT_FALSE(script.empty());
    manager->SetScript(script);
    manager->SetBitmapFolder(course + "bitmaps/");
    manager->SetAudioFolder(course + "audio/");
    manager->SetSupportFolder(course + "support/");
    manager->SetVideoFolder(course + "video/");
    auto tool = std::make_shared<COrvane>(controls);
    ASSERT_TRUE(tool->IToolTalk_Init(manager, "Orvane", controls.Qt().RegisterHostWindow(&host)));
    tool->IToolTalk_Startup();
    tool->IToolTalk_Show();
    // Lets pending layout and paint events run before the test asks for visibility and positions.
    QCoreApplication::processEvents();
    // Any report from the tool fails the test, but the loop goes on so that all of them are
    // printed.
    for (const auto& r : manager->Reports()) ADD_FAILURE() << "report " << r.code << ": " << r.text;

    QTextBrowser* rtf = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == "rtfText") rtf = qobject_cast<QTextBrowser*>(w);
    }
    ASSERT_NE(rtf, nullptr);
    ASSERT_TRUE(rtf->isVisible());
    QString plain = rtf->document()->toPlainText();
    std::vector<std::string> sentences;
    for (const std::string& line : script) {
        // Cuts off the tag and any culture tip: in "TEXT Hello. [CT" the tip starts at 11, and 11
        // - 5 = 6 characters give "Hello.". Without a tip find returns npos, and the huge count
        // takes the rest of the line.
        if (line.rfind("TEXT ", 0) == 0) sentences.push_back(line.substr(5, line.find(" [CT") - 5));
    }
    ASSERT_EQ(sentences.size(), 6u);
    // Hovering each sentence draws it in the rollover colour of the settings (a line with a
    // culture tip is one link with its tip).
    QWidget* vp = rtf->viewport();
    for (const std::string& s : sentences) {
        SCOPED_TRACE(s);
        int at = int(plain.indexOf(QString::fromStdString(s)));
        ASSERT_GE(at, 0);
        QTextCursor c(rtf->document());
        // One character in, so the point lies inside the sentence and not on its edge.
        c.setPosition(at + 1);
        rtf->setTextCursor(c);
        // Scrolling comes before cursorRect, whose result is in viewport coordinates and would be
        // stale after a scroll.
        rtf->ensureCursorVisible();
        QPoint p = rtf->cursorRect(c).center();
        QTest::mouseMove(vp, p);
        bool rolled = false;
        for (const auto& sel : rtf->extraSelections()) {
            if (sel.format.foreground().color() == QColor(200, 30, 30) &&
                sel.cursor.selectedText().startsWith(QString::fromStdString(s)))
                rolled = true;
        }
        EXPECT_TRUE(rolled);
        // Moves to the far corner, away from the sentence, so the next hover begins with a fresh
        // move onto its link.
        QTest::mouseMove(vp, QPoint(vp->width() - 1, vp->height() - 1));
    }
    tool->IToolTalk_Hide();
    tool->IToolTalk_Shutdown();
    tool.reset();
}

}  // namespace
}  // namespace orvane
