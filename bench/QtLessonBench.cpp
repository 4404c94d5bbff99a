// One run of the generated lesson on the real (Qt) controls, in its own process: the load, the
// longest wait between two event-loop turns during it, the interactions after it and the peak
// memory, printed as one JSON object. bench/run starts it several times a size and makes the
// table; docs/performance.md says what each figure measures.
//
//   orvane_bench_qt SENTENCES            the run, one JSON line
//   orvane_bench_qt SENTENCES stages     the load stage by stage, one JSON line
//   orvane_bench_qt SENTENCES srt FILE   the lesson as an SRT file, for mpv
//   orvane_bench_qt SENTENCES course DIR the lesson as a course folder, for orvane-check
//
// Times are wall-clock milliseconds from the input to the change drawn: a click is sent to the
// widget through its own event path (QTest), and the widgets it changed are painted at once
// (repaint) before the clock stops. Each input comes to a settled window, as a learner's does:
// the event loop has run (and drawn the change before) since the one before it.
#include <malloc.h>
#include <sys/resource.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BenchLesson.h"
#include "QtButtonBar.h"
#include "QtControlSet.h"
#include "QtRichText.h"
#include "SimManager.h"
#include "lesson/LessonLoader.h"
#include "lesson/Locate.h"
#include "lesson/Pages.h"
#include "tool/COrvane.h"
#include "view/frmOrvane.h"

namespace orvane::bench {
namespace {

const std::string kCourse = ORVANE_SOURCE_DIR "/samples/course/";
// Signals (turns 1, 2, ...) and page turns measured a run; bench/qt-table.py's labels say so.
constexpr int kSignals = 9;
constexpr int kPageTurns = 20;

// VmHWM (the peak) or VmRSS (now) of this process, in MiB.
double StatusMiB(const char* key = "VmHWM:") {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) / 1024.0;
    }
    return 0;
}
double PeakMiB() {
    return StatusMiB("VmHWM:");
}

// The longest time between two turns of the event loop while it runs: a zero-time timer fires
// once a turn.
class GapWatch {
  public:
    GapWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
    }
    // shown: asked at every turn until it first holds (the progress display shown).
    void Start(std::function<bool()> shown = {}) {
        max_ = 0;
        shownAt_ = -1;
        shown_ = std::move(shown);
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    // When shown first held, in ms from the start; -1 when it never did.
    double ShownAt() const { return shownAt_; }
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
        if (shownAt_ < 0 && shown_ && shown_()) shownAt_ = double(now) / 1e6;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double max_ = 0;
    double shownAt_ = -1;
    std::function<bool()> shown_;
};

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

class Run {
  public:
    void SetScript(std::int32_t sentences) {
        std::vector<std::string> script = MakeScript(sentences);
        script[0] = "VIDEO greetings.webm";
        manager_->SetScript(script);
    }
    explicit Run(std::int32_t sentences) {
        window_.setCentralWidget(mdi_);
        window_.resize(1024, 768);
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_)) std::fprintf(stderr, "window not exposed\n");
        controls_.Qt().SetMessageBoxHandler([](const std::string&) {});
        manager_->UseCourseFolder(kCourse);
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

    // IToolTalk_Init to the lesson drawn; progress: when the load's progress was first shown
    // (ms from the start, -1: never).
    double Load(double& gap, double& progress) {
        const WindowHandle handle = controls_.Qt().RegisterHostWindow(&window_);
        tool_ = std::make_shared<COrvane>(controls_);
        GapWatch watch;
        watch.Start([this] {
            auto* bar = window_.findChild<QWidget*>("loadProgress");
            return bar && bar->isVisible();
        });
        QElapsedTimer t;
        t.start();
        tool_->IToolTalk_Init(manager_, "Orvane", handle);
        tool_->IToolTalk_Startup();
        tool_->IToolTalk_Show();
        Widget(View().rtfText())->repaint();
        const double ms = Ms(t);
        gap = watch.Stop();
        progress = watch.ShownAt();
        return ms;
    }

    // The event loop runs for a moment: what the last input changed is drawn, its timers due.
    static void Settle() { QTest::qWait(20); }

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
        const std::string text = "Line " + std::to_string(sentence + 1) + ":";
        const std::u32string needle(text.begin(), text.end());
        const std::size_t at = rt.PlainText().find(needle);
        if (at == std::u32string::npos) return -1;
        const QRect r = rt.CharRect(std::int32_t(at) + 1);
        if (r.isEmpty()) return -1;
        QWidget* vp = qobject_cast<QAbstractScrollArea*>(rt.Widget())->viewport();
        Settle();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, r.center());
        rt.Widget()->repaint();
        return Ms(t);
    }

    // Stop pressed, and the play's end waited for.
    void Stop() {
        Press(View().frmPavo(), "btnVideoStop");
        if (!QTest::qWaitFor([this] { return View().Playback().VideoState == VideoStopped; }, 5000))
            std::fprintf(stderr, "the play did not stop\n");
        QTest::qWait(300);
    }

    // See All pressed, to the boxes drawn (the view waits its pause first).
    double OpenSeeAll() {
        Settle();
        QElapsedTimer t;
        t.start();
        Press(View().frmPavo(), "btnSeeAll");
        while (!View().SeeAll().SeeAllActive && t.elapsed() < 20000) QTest::qWait(1);
        for (int b = 0; b < 2; ++b) Widget(View().rtfTextBox(b))->repaint();
        return Ms(t);
    }

    double PageTurn(bool next) {
        Settle();
        QElapsedTimer t;
        t.start();
        Press(View().frmPavoSeeAll(),
              next ? "frmPavoSeeAll.btnPageNext" : "frmPavoSeeAll.btnPagePrev");
        for (int b = 0; b < 2; ++b) Widget(View().rtfTextBox(b))->repaint();
        return Ms(t);
    }

    // The video's signal for a turn, to the transcript drawn.
    double Signal(int turn) {
        Settle();
        QElapsedTimer t;
        t.start();
        View().movQelMovie_SignalEvent(std::int16_t(turn));
        Widget(View().rtfText())->repaint();
        return Ms(t);
    }

    // The load's stages again, one after the other on the loaded lesson, as the load runs them:
    // parse, the three rich texts built, set into their controls, the wait for the controls'
    // readers, the sentences located in the transcript and in the boxes, the print text and
    // See-All pages.
    std::vector<std::pair<const char*, double>> Stages() {
        ModuleState& m = Module();
        frmOrvane& view = View();
        Platform& platform = view.GetPlatform();
        RichTextBuilder& builder = view.Factory().GetRichTextBuilder();
        std::vector<std::pair<const char*, double>> out;
        QElapsedTimer t;
        long faults = 0;
        auto lap = [&](const char* name) {
            out.emplace_back(name, Ms(t));
            if (std::getenv("ORVANE_BENCH_STAGE_MEMORY")) {
                rusage use{};
                getrusage(RUSAGE_SELF, &use);
                std::fprintf(stderr, "after %s: peak %.1f MiB, now %.1f MiB, %ld page faults\n",
                             name, PeakMiB(), StatusMiB("VmRSS:"), use.ru_minflt - faults);
                faults = use.ru_minflt;
            }
            t.start();
        };
        auto build = [&](RichTextControl& c, const std::vector<TurnText>& turns, TextStyle& style,
                         std::int16_t& separator) {
            return builder.CreateRTFText(c.hWnd(), c.BuilderHint1(), c.BuilderHint2(), turns, style,
                                         separator);
        };
        ClearLessonTables(m);
        if (std::getenv("ORVANE_BENCH_STAGE_MEMORY")) {
            // The faults of the stages alone, not of the start and the script's making.
            rusage use{};
            getrusage(RUSAGE_SELF, &use);
            faults = use.ru_minflt;
        }
        t.start();
        ReadScriptLines(manager_->Script(), m, *manager_, *tool_);
        lap("parse");
        std::string transcript =
            build(view.rtfText(), m.TranscriptTurnTexts, m.TranscriptStyle, m.UseSeperator);
        std::array<std::string, 2> box =
            builder.CreateForPair(view.rtfTextBox(0), view.rtfTextBox(1), m.SeeAllTurnTexts,
                                  m.BoxStyles, m.BoxUseSeperator);
        lap("build");
        // Handed over as the load hands them: the built texts are not used again.
        view.rtfText().SetRichText(std::move(transcript));
        view.rtfTextBox(0).SetRichText(std::move(box[0]));
        view.rtfTextBox(1).SetRichText(std::move(box[1]));
        lap("set");
        // The controls' readers finish (on their threads) while the view waits.
        for (RichTextControl* c : {&view.rtfText(), &view.rtfTextBox(0), &view.rtfTextBox(1)})
            (void)c->TextLength();
        lap("read");
        LocateTranscriptSentences(platform, view.rtfText(), m);
        LocateBoxSentences(platform, view.rtfTextBox(0), view.rtfTextBox(1), m);
        lap("locate");
        BuildSeeAllPages(platform, builder, view.rtfTextBox(0), view.rtfTextBox(1), m);
        lap("pages");
        return out;
    }

  private:
    QMainWindow window_;
    QMdiArea* mdi_ = new QMdiArea(&window_);
    QtControlSet controls_;
    std::shared_ptr<SimManager> manager_ = std::make_shared<SimManager>();
    std::shared_ptr<COrvane> tool_;
};

// The generated lesson's sentences as SRT cues ("Actor: text"), for mpv to open beside it.
void WriteSrt(std::int32_t n, const std::string& path) {
    std::ofstream out(path);
    std::string actor, text;
    double start = 0;
    int cue = 0;
    auto stamp = [](double s) {
        const auto ms = std::int64_t(s * 1000 + 0.5);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d,%03d", int(ms / 3600000),
                      int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000));
        return std::string(buf);
    };
    for (const std::string& line : MakeScript(n)) {
        if (line.rfind("ACTOR ", 0) == 0) actor = line.substr(6);
        if (line.rfind("TEXT ", 0) == 0) text = line.substr(5, line.find(" [CT") - 5);
        if (line.rfind("AVSTART ", 0) == 0) start = std::stod(line.substr(8));
        if (line.rfind("AVEND ", 0) == 0) {
            out << ++cue << "\n"
                << stamp(start) << " --> " << stamp(std::stod(line.substr(6))) << "\n"
                << actor << ": " << text << "\n\n";
        }
    }
}

// The generated lesson as a course folder (the sample course's settings and media), for
// orvane-check.
void WriteCourse(std::int32_t n, const std::string& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/lessons");
    for (const char* part : {"settings.ini", "bitmaps", "audio", "support", "video"}) {
        const fs::path from = fs::path(kCourse) / part;
        if (fs::exists(from))
            fs::copy(from, fs::path(dir) / part,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::ofstream(dir + "/course.ini") << "lessons/bench.txt = Bench\n";
    std::ofstream out(dir + "/lessons/bench.txt");
    std::vector<std::string> script = MakeScript(n);
    script[0] = "VIDEO greetings.webm";
    for (const std::string& line : script) out << line << "\n";
}

}  // namespace
}  // namespace orvane::bench

int main(int argc, char** argv) {
    using namespace orvane::bench;
    const std::int32_t n = argc > 1 ? std::int32_t(std::stol(argv[1])) : 1000;
    const std::string mode = argc > 2 ? argv[2] : "";
    if (mode == "srt" && argc > 3) {
        WriteSrt(n, argv[3]);
        return 0;
    }
    if (mode == "course" && argc > 3) {
        WriteCourse(n, argv[3]);
        return 0;
    }
    // Memory as the player has it (its main sets the same).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QApplication app(argc, argv);
    if (mode == "stages") {
        // The load's stages alone on a lesson of n sentences, in a view started on a short one.
        Run run(10);
        double gap = 0, progress = 0;
        run.Load(gap, progress);
        run.SetScript(n);
        std::printf("{\"sentences\": %d", n);
        for (const auto& [name, ms] : run.Stages()) std::printf(", \"%s_ms\": %.2f", name, ms);
        std::printf("}\n");
        return 0;
    }
    Run run(n);
    double gap = 0, progress = 0;
    const double load = run.Load(gap, progress);
    const double peak = PeakMiB();
    // The first interaction after the load: a sentence clicked, to its highlight drawn.
    const double firstClick = run.ClickSentence(1);
    run.Stop();
    // Single figures of a few milliseconds move with the machine's load: the median of several.
    std::vector<double> signalTimes;
    for (int turn = 1; turn <= kSignals; ++turn) signalTimes.push_back(run.Signal(turn));
    std::sort(signalTimes.begin(), signalTimes.end());
    const double seeAll = run.OpenSeeAll();
    std::vector<double> pages;
    for (int i = 0; i < kPageTurns; ++i) pages.push_back(run.PageTurn(true));
    std::sort(pages.begin(), pages.end());
    std::printf(
        "{\"sentences\": %d, \"load_ms\": %.1f, \"load_gap_ms\": %.1f, \"progress_ms\": %.1f, "
        "\"peak_mib\": %.1f, "
        "\"first_click_ms\": %.2f, \"signal_ms\": %.3f, \"seeall_ms\": %.1f, "
        "\"page_turn_ms\": %.2f, \"page_turn_max_ms\": %.2f}\n",
        n, load, gap, progress, peak, firstClick, signalTimes[signalTimes.size() / 2], seeAll,
        pages[pages.size() / 2], pages.back());
    return 0;
}
