// One run of the generated lesson on the real (Qt) controls, in its own process: the load, the
// longest wait between two event-loop turns during it, the interactions after it and the peak
// memory, printed as one JSON object. bench/run starts it several times a size and makes the
// table; docs/performance.md says what each figure measures.
//
//   orvane_bench_qt SENTENCES
//
// Times are wall-clock milliseconds from the input to the change drawn: a click is sent to the
// widget through its own event path (QTest), and the widgets it changed are painted at once
// (repaint) before the clock stops.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "BenchLesson.h"
#include "QtButtonBar.h"
#include "QtControlSet.h"
#include "QtRichText.h"
#include "SimManager.h"
#include "tool/COrvane.h"
#include "view/frmOrvane.h"

namespace orvane::bench {
namespace {

const std::string kCourse = ORVANE_SOURCE_DIR "/samples/course/";

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The longest time between two turns of the event loop while it runs: a zero-time timer fires
// once a turn.
class GapWatch {
  public:
    GapWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
    }
    void Start() {
        max_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    // Counts the time up to now as a gap too (the run ends with the last turn).
    double Stop() {
        Turn();
        timer_.stop();
        return max_;
    }

  private:
    void Turn() {
        const qint64 now = clock_.nsecsElapsed();
        max_ = std::max(max_, double(now - last_) / 1e6);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double max_ = 0;
};

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

class Run {
  public:
    explicit Run(std::int32_t sentences) {
        window_.setCentralWidget(mdi_);
        window_.resize(1024, 768);
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_)) std::fprintf(stderr, "window not exposed\n");
        controls_.Qt().SetMessageBoxHandler([](const std::string&) {});
        manager_->LoadSettingsFile(kCourse + "settings.ini");
        manager_->SetBitmapFolder(kCourse + "bitmaps/");
        manager_->SetAudioFolder(kCourse + "audio/");
        manager_->SetSupportFolder(kCourse + "support/");
        manager_->SetVideoFolder(kCourse + "video/");
        std::vector<std::string> script = MakeScript(sentences);
        script[0] = "VIDEO greetings.webm";
        manager_->SetScript(script);
    }
    ~Run() {
        if (tool_) {
            tool_->IToolTalk_Hide();
            tool_->IToolTalk_Shutdown();
        }
    }

    frmOrvane& View() { return tool_->View(); }
    QWidget* Widget(RichTextControl& c) { return dynamic_cast<QtRichText&>(c).Widget(); }

    // IToolTalk_Init to the lesson drawn.
    double Load(double& gap) {
        const WindowHandle handle = controls_.Qt().RegisterHostWindow(&window_);
        tool_ = std::make_shared<COrvane>(controls_);
        GapWatch watch;
        watch.Start();
        QElapsedTimer t;
        t.start();
        tool_->IToolTalk_Init(manager_, "Orvane", handle);
        tool_->IToolTalk_Startup();
        tool_->IToolTalk_Show();
        Widget(View().rtfText())->repaint();
        const double ms = Ms(t);
        gap = watch.Stop();
        return ms;
    }

    // A click on a bar's button, through the widget.
    void Press(ButtonBarControl& bar, const std::string& button) {
        auto& b = dynamic_cast<QtButtonBar&>(bar);
        const QPoint at = b.ButtonRect(button).center();
        QTest::mouseMove(b.Widget(), at);
        QTest::mouseClick(b.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // A click on the link of a sentence in the transcript, to its highlight drawn.
    double ClickSentence(std::int32_t sentence) {
        auto& rt = dynamic_cast<QtRichText&>(View().rtfText());
        std::int32_t from = 0;
        const std::string text = "Line " + std::to_string(sentence + 1) + ":";
        const std::u32string needle(text.begin(), text.end());
        const std::size_t at = rt.PlainText().find(needle);
        if (at == std::u32string::npos) return -1;
        (void)from;
        const QRect r = rt.CharRect(std::int32_t(at) + 1);
        if (r.isEmpty()) return -1;
        QWidget* vp = qobject_cast<QAbstractScrollArea*>(rt.Widget())->viewport();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, r.center());
        rt.Widget()->repaint();
        return Ms(t);
    }

    // See All pressed, to the boxes drawn (the view waits its pause first).
    double OpenSeeAll() {
        QElapsedTimer t;
        t.start();
        Press(View().frmPavo(), "btnSeeAll");
        while (!View().SeeAllActive && t.elapsed() < 20000) QTest::qWait(1);
        for (int b = 0; b < 2; ++b) Widget(View().rtfTextBox(b))->repaint();
        return Ms(t);
    }

    double PageTurn(bool next) {
        QElapsedTimer t;
        t.start();
        Press(View().frmPavoSeeAll(),
              next ? "frmPavoSeeAll.btnPageNext" : "frmPavoSeeAll.btnPagePrev");
        for (int b = 0; b < 2; ++b) Widget(View().rtfTextBox(b))->repaint();
        return Ms(t);
    }

    // The video's signal for a turn, to the transcript drawn.
    double Signal(int turn) {
        QElapsedTimer t;
        t.start();
        View().movQelMovie_SignalEvent(std::int16_t(turn));
        Widget(View().rtfText())->repaint();
        return Ms(t);
    }

  private:
    QMainWindow window_;
    QMdiArea* mdi_ = new QMdiArea(&window_);
    QtControlSet controls_;
    std::shared_ptr<SimManager> manager_ = std::make_shared<SimManager>();
    std::shared_ptr<COrvane> tool_;
};

}  // namespace
}  // namespace orvane::bench

int main(int argc, char** argv) {
    using namespace orvane::bench;
    QApplication app(argc, argv);
    const std::int32_t n = argc > 1 ? std::int32_t(std::stol(argv[1])) : 1000;
    double gap = 0, load = 0, firstClick = 0, click = 0, seeAll = 0, page = 0, signal = 0;
    {
        Run run(n);
        load = run.Load(gap);
        const double loadPeak = PeakMiB();
        firstClick = run.ClickSentence(1);
        click = run.ClickSentence(2);
        signal = run.Signal(1);
        seeAll = run.OpenSeeAll();
        double worst = 0;
        for (int i = 0; i < 5; ++i) worst = std::max(worst, run.PageTurn(true));
        page = worst;
        std::printf(
            "{\"sentences\": %d, \"load_ms\": %.1f, \"load_gap_ms\": %.1f, \"load_peak_mib\": "
            "%.1f, "
            "\"first_click_ms\": %.2f, \"click_ms\": %.2f, \"signal_ms\": %.3f, "
            "\"seeall_ms\": %.1f, \"page_turn_ms\": %.2f",
            n, load, gap, loadPeak, firstClick, click, signal, seeAll, page);
    }
    std::printf(", \"peak_mib\": %.1f}\n", PeakMiB());
    return 0;
}
