/*
 * Runs the tool on two control sets behind the one Lane interface, so that a test can play the
 * same lesson on both and compare the results. SimLane calls the simulated controls' own drivers
 * and moves a virtual clock; QtLane sends mouse events to real widgets and lets the Qt event loop
 * run. Start comes first: it fills the manager through Lane::LoadCourse, then initialises and
 * shows the tool. After that the learner methods act on the view's controls, WaitUntil lets their
 * effects arrive, and Lane::Take gathers the view's state with the host calls and messages added
 * since the last Take. Snapshot::Text turns that into lines that can be compared between lanes.
 */
#include "Lanes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <sstream>

#include "QtButtonBar.h"
#include "QtControlSet.h"
#include "QtRecorderPanel.h"
#include "QtRichText.h"
#include "QtSimpleControls.h"
#include "QtSliderGeometry.h"
#include "QtVideo.h"
#include "SimHost.h"
#include "controls/Platform.h"
#include "tool/COrvane.h"

namespace orvane::qt_vs_sim {
namespace {

const std::string kCourse = ORVANE_SOURCE_DIR "/samples/course/";

// An unknown name gives nullptr. The callers pass the result through dynamic_cast, which keeps
// null as null, so Press then returns false and ButtonStates returns an empty map.
ButtonBarControl* BarOf(frmOrvane& view, const std::string& bar) {
    if (bar == "frmPavo") return &view.frmPavo();
    if (bar == "frmPavoSeeAll") return &view.frmPavoSeeAll();
    if (bar == "frmPavoNavigation") return &view.frmPavoNavigation();
    if (bar == "frmPavoToolbar") return &view.frmPavoToolbar();
    return nullptr;
}

// The separator goes in front of an item once there is text before it, so "Help" and "2" give
// "Help, 2" and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// ---- The simulated set.

class SimLane : public Lane {
  public:
    const char* Name() const override { return "sim"; }
    // The course is loaded before Init, so the tool finds its settings and script in the manager
    // from the start.
    bool Start(const std::vector<std::string>& script) override {
        if (!LoadCourse(*host_.manager, script)) return false;
        if (!host_.Init()) return false;
        host_.Startup();
        host_.Show();
        return true;
    }
    frmOrvane& View() override { return host_.view(); }
    SimManager& Manager() override { return *host_.manager; }

    bool Press(const std::string& bar, const std::string& button) override {
        SimButtonBar* b = host_.controls.Bar(bar);
        if (!b) return false;
        // The pointer comes over the button, clicks and goes away again, as on a real bar.
        b->Focus(button);
        // The result is kept until Blur has run, so a refused press also ends with the pointer off
        // the button.
        const bool pressed = b->Press(button);
        b->Blur(button);
        return pressed;
    }
    // The three thumb events come before LearnerSet, so the value changes only after the thumb is
    // let go. The target is not clamped here; LearnerSet's answer is the result.
    bool SliderStep(int delta) override {
        SimSlider* s = host_.controls.Slider();
        if (!s) return false;
        // The thumb is dragged to the next value and let go, as on the real slider.
        s->ThumbDown();
        s->Drag();
        s->ThumbUp();
        return s->LearnerSet(s->Value() + delta);
    }
    // Unlike SliderStep, this sends no thumb events: the value is set in one go.
    bool ClickTrack(int value) override {
        SimSlider* s = host_.controls.Slider();
        return s && s->LearnerSet(value);
    }
    bool SwitchRecordMode() override {
        SimRecorderPanel* p = host_.controls.Panel();
        return p && p->SwitchRecMode(!p->RecordModeOn());
    }
    // The test with rfind at position 0 is a prefix match, so "How are you" would also pick a link
    // reading "How are you today?". The first matching link is taken.
    bool ClickSentence(const std::string& text, int box) override {
        SimRichText* rt = dynamic_cast<SimRichText*>(&Control(box));
        if (!rt) return false;
        for (const auto& link : rt->Links()) {
            if (rt->TextRange(link.start, link.end).rfind(text, 0) != 0) continue;
            // The pointer comes onto the link, clicks and leaves again, as on a real transcript.
            const std::int32_t id = link.userId;
            // The id was copied out of the link beforehand, so nothing below reads the link again
            // once the click has been handled.
            rt->EnterLink(id);
            const bool clicked = rt->ClickLink(id);
            rt->LeaveLink(id);
            return clicked;
        }
        return false;
    }
    // The condition is tested before the timeout, so a timeout of 0 still gives it one chance.
    // With 150 ms it is tested 16 times, at 0, 10 and so on up to 150, with 15 advances between.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs) override {
        for (int waited = 0;; waited += 10) {
            if (done()) return true;
            if (waited >= timeoutMs) return false;
            host_.platform().Advance(10);
        }
    }

  protected:
    std::vector<std::string> AllMessages() override { return host_.platform().MessageBoxes(); }
    int TranscriptScroll() override { return View().rtfText().FirstVisibleLine(); }
    // The text is converted from UTF-8 to UTF-32, the same form the Qt lane returns, so tests can
    // search both alike.
    std::u32string PlainText(int box) override {
        auto* rt = dynamic_cast<SimRichText*>(&Control(box));
        return rt ? QString::fromStdString(rt->TextRange(0, rt->TextLength())).toStdU32String()
                  : std::u32string();
    }
    // Sight is judged by whole lines here, with both the first and the last visible line counted
    // in.
    bool InSight(int box, std::int32_t index) override {
        auto* rt = dynamic_cast<SimRichText*>(&Control(box));
        if (!rt || !rt->Visible()) return false;
        const std::int32_t line = rt->LineOf(index);
        return line >= rt->FirstVisibleLine() && line <= rt->LastVisibleLine();
    }
    // InSight comes first because it returns false when the box is not a SimRichText, which keeps
    // rt from being used as null.
    bool OnTopLine(int box, std::int32_t index) override {
        auto* rt = dynamic_cast<SimRichText*>(&Control(box));
        return InSight(box, index) && rt->LineOf(index) == rt->FirstVisibleLine();
    }
    std::vector<std::pair<int, int>> Highlights(RichTextControl& control) override {
        std::vector<std::pair<int, int>> out;
        if (auto* rt = dynamic_cast<SimRichText*>(&control)) {
            for (const auto& r : rt->Highlights()) out.emplace_back(r.start, r.end);
        }
        return out;
    }
    // The bar's name is put before the button's even if the button's name already holds it, hence
    // keys such as "frmPavoSeeAll.frmPavoSeeAll.btnPageNext".
    std::map<std::string, int> ButtonStates(const std::string& bar) override {
        std::map<std::string, int> out;
        if (SimButtonBar* b = host_.controls.Bar(bar)) {
            for (const std::string& name : b->ButtonNames())
                out[bar + "." + name] = b->GetButtonState(name);
        }
        return out;
    }

  private:
    SimHost host_;
};

// ---- The Qt set.

class QtLane : public Lane {
  public:
    // The window is shown before the tool starts, since the learner methods refuse widgets that
    // are not visible. The empty message box handler does nothing with the text; AllMessages reads
    // the texts from the set instead.
    QtLane() {
        window_.setCentralWidget(mdi_);
        window_.resize(1024, 768);
        window_.show();
        controls_.Qt().SetMessageBoxHandler([](const std::string&) {});
    }
    // Takes the tool down in the order Hide, Shutdown, release, while the controls, manager and
    // window it was given still exist.
    ~QtLane() override {
        if (tool_) {
            tool_->IToolTalk_Hide();
            tool_->IToolTalk_Shutdown();
        }
        tool_.reset();
    }
    const char* Name() const override { return "qt"; }
    bool Start(const std::vector<std::string>& script) override {
        if (!LoadCourse(*manager_, script)) return false;
        // A host that cannot reach the platform marks its window; this one registers it.
        const WindowHandle handle = controls_.Qt().RegisterHostWindow(&window_);
        // The tool is stored before Init can fail, so the destructor hides and shuts it down after
        // a failed start too. View may be used only from here on, as it dereferences this pointer.
        tool_ = std::make_shared<COrvane>(controls_);
        if (!tool_->IToolTalk_Init(manager_, "Orvane", handle)) return false;
        tool_->IToolTalk_Startup();
        tool_->IToolTalk_Show();
        // Delivers the events that showing the tool has queued, so the first snapshot does not
        // come before them.
        QCoreApplication::processEvents();
        return true;
    }
    frmOrvane& View() override { return tool_->View(); }
    SimManager& Manager() override { return *manager_; }

    // The click is sent whatever the button's state. Whether it counts is decided by the state
    // read beforehand, because handling the click may change it: 1 or 3 gives false.
    bool Press(const std::string& bar, const std::string& button) override {
        auto* b = dynamic_cast<QtButtonBar*>(BarOf(View(), bar));
        if (!b) return false;
        const QRect rect = b->ButtonRect(button);
        const int state = b->GetButtonState(button);
        if (rect.isEmpty() || !b->Widget()->isVisible()) return false;
        QWidget* w = b->Widget();
        QTest::mouseMove(w, rect.center());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, rect.center());
        // The pointer leaves the button (and the bar) again, onto the picture of the clip.
        if (auto* video = dynamic_cast<QtVideo*>(&View().movQelMovie()); video && video->Widget())
            QTest::mouseMove(video->Widget(), video->Widget()->rect().center());
        return state != 1 && state != 3;
    }
    bool SliderStep(int delta) override {
        auto* control = dynamic_cast<QtSlider*>(&View().sldVideoSlider());
        auto* s = control ? qobject_cast<QSlider*>(control->Widget()) : nullptr;
        if (!s || !s->isVisible() || !s->isEnabled()) return false;
        // The thumb is dragged to the next value and let go (the arrow keys belong to the
        // view's shortcuts).
        const QPoint from = SliderThumbCentre(*s, s->value());
        // Clamping keeps the target on the slider: with a maximum of 6, a step of +1 from 5 goes
        // to 6, and from 6 it stays there. Both points are worked out before the press, while the
        // thumb is still at rest.
        const QPoint to =
            SliderThumbCentre(*s, std::clamp(s->value() + delta, s->minimum(), s->maximum()));
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, from);
        // A move event has no button of its own, so the first button argument is NoButton; the
        // held left button goes into the buttons state, which is what makes this a drag and not a
        // hover. sendEvent delivers it at once, between the press and the release.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), s->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s, &move);
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, to);
        return true;
    }
    // True means that the click was sent, not that the value has changed; a test waits for the
    // effect with WaitUntil.
    bool ClickTrack(int value) override {
        auto* control = dynamic_cast<QtSlider*>(&View().sldVideoSlider());
        auto* s = control ? qobject_cast<QSlider*>(control->Widget()) : nullptr;
        if (!s || !s->isVisible() || !s->isEnabled()) return false;
        const QPoint at = SliderThumbCentre(*s, value);
        QTest::mouseMove(s, at);
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    bool SwitchRecordMode() override {
        auto* p = dynamic_cast<QtRecorderPanel*>(&View().Sr_Interface());
        if (!p || !p->RecordModeButton()->isVisible()) return false;
        QTest::mouseClick(p->RecordModeButton(), Qt::LeftButton);
        return true;
    }
    // Looks for the first place in the whole plain text where the sentence occurs, not for a link,
    // so the text must not appear earlier outside the wanted sentence.
    bool ClickSentence(const std::string& text, int box) override {
        auto* rt = dynamic_cast<QtRichText*>(&Control(box));
        if (!rt || !rt->Widget()->isVisible()) return false;
        const std::size_t at = rt->PlainText().find(QString::fromStdString(text).toStdU32String());
        if (at == std::u32string::npos) return false;
        // Aims at the sentence's second character, which keeps the click off the edge where the
        // link begins: a sentence found at 20 is clicked at 21.
        const QRect r = rt->CharRect(std::int32_t(at) + 1);
        if (r.isEmpty()) return false;  // scrolled out of sight
        const QPoint p = r.center();
        // A scroll area receives its mouse events on the viewport, so the viewport is the target
        // and the character's rectangle is used in its coordinates.
        QWidget* vp = qobject_cast<QAbstractScrollArea*>(rt->Widget())->viewport();
        QTest::mouseMove(vp, p);
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
        // Past the end of the last line is off every link.
        QTest::mouseMove(vp, QPoint(vp->width() - 1, vp->height() - 1));
        return true;
    }
    std::u32string PlainText(int box) override {
        auto* rt = dynamic_cast<QtRichText*>(&Control(box));
        return rt ? rt->PlainText() : std::u32string();
    }
    // The viewport must contain the character's whole rectangle, so a line cut off at the edge is
    // not in sight.
    bool InSight(int box, std::int32_t index) override {
        auto* rt = dynamic_cast<QtRichText*>(&Control(box));
        if (!rt || !rt->Widget()->isVisible()) return false;
        const QRect r = rt->CharRect(index);
        return !r.isEmpty() &&
               qobject_cast<QAbstractScrollArea*>(rt->Widget())->viewport()->rect().contains(r);
    }
    bool OnTopLine(int box, std::int32_t index) override {
        // With a character 20 pixels high, a top of 5 counts as the top line and a top of 25 does
        // not.
        auto* rt = dynamic_cast<QtRichText*>(&Control(box));
        // Another line above it would put its top at least a line's height down.
        return InSight(box, index) && rt->CharRect(index).top() < rt->CharRect(index).height();
    }
    // The result is -1 when the control is not a QtRichText, so that case cannot pass for a
    // transcript at its top, which is 0.
    int TranscriptScroll() override {
        auto* rt = dynamic_cast<QtRichText*>(&View().rtfText());
        return rt ? qobject_cast<QAbstractScrollArea*>(rt->Widget())->verticalScrollBar()->value()
                  : -1;
    }
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs) override {
        return QTest::qWaitFor(done, timeoutMs);
    }

  protected:
    std::vector<std::string> AllMessages() override { return controls_.Qt().Messages(); }
    std::vector<std::pair<int, int>> Highlights(RichTextControl& control) override {
        std::vector<std::pair<int, int>> out;
        if (auto* rt = dynamic_cast<QtRichText*>(&control)) {
            for (const auto& [s, e] : rt->DrawnHighlights()) out.emplace_back(s, e);
        }
        return out;
    }
    // Builds the same "bar.button" keys as the sim lane; otherwise the snapshots' texts would
    // differ even with equal states.
    std::map<std::string, int> ButtonStates(const std::string& bar) override {
        std::map<std::string, int> out;
        if (auto* b = dynamic_cast<QtButtonBar*>(BarOf(View(), bar))) {
            for (const std::string& name : b->ButtonNames())
                out[bar + "." + name] = b->GetButtonState(name);
        }
        return out;
    }

  private:
    // Members are destroyed in reverse order, so the window, declared first, outlives the control
    // set and the tool. It must also exist before mdi_, which is created as its child and is
    // deleted by it.
    QMainWindow window_;
    QMdiArea* mdi_ = new QMdiArea(&window_);
    QtControlSet controls_;
    std::shared_ptr<SimManager> manager_ = std::make_shared<SimManager>();
    std::shared_ptr<COrvane> tool_;
};

}  // namespace

// Without a script the named first lesson is loaded; with one, only the course folder is, and the
// script's lines are then set as the lesson.
bool LoadSampleCourse(SimManager& manager, const std::vector<std::string>& script) {
    if (script.empty()) return manager.UseCourseFolder(kCourse, "01-greetings");
    if (!manager.UseCourseFolder(kCourse)) return false;
    manager.SetScript(script);
    return true;
}

// The lane's settings are applied last so that they win over the course's own values for the same
// key.
bool Lane::LoadCourse(SimManager& manager, const std::vector<std::string>& script) {
    if (!LoadSampleCourse(manager, script)) return false;
    for (const auto& [key, value] : settings) manager.SetSetting(key, value);
    return true;
}

// The tests compare snapshots by this text alone, so a new Snapshot field has to be written here
// to be checked. The buttons come from a std::map and are thus sorted by name, whatever order a
// lane added them in.
std::string Snapshot::Text() const {
    std::ostringstream out;
    out << "videoState: " << videoState << "\ncurrentTurn: " << currentTurn
        << "\nslider: " << slider << " of " << sliderMax << "\nhighlights:";
    for (const auto& [s, e] : highlights) out << " [" << s << "," << e << ")";
    for (int b = 0; b < 2; ++b) {
        out << "\nbox " << b << " highlights:";
        for (const auto& [s, e] : boxHighlights[b]) out << " [" << s << "," << e << ")";
    }
    out << "\npanel: state " << panelState << ", mic " << micOn << ", record mode " << recordModeOn
        << ", play " << playAvailable << "\nseeAllActive: " << seeAllActive
        << "\ncurrentPage: " << currentPage << "\npageLabel: " << pageLabel
        << "\nenabled: " << enabled << "\nhiddenTurns:";
    for (std::int32_t turn : hiddenTurns) out << " " << turn;
    out << "\n";
    for (const auto& [name, state] : buttons) out << name << ": " << state << "\n";
    out << "host: " << Joined(host) << "\nmessages: " << Joined(messages) << "\n";
    return out.str();
}

// Each call uses up the news: host calls and messages returned once are not returned again. With
// callsSeen_ at 5 and 7 calls logged, entries 5 and 6 are reported and the mark moves to 7. An
// extra Take between two checkpoints would therefore take entries away from the later one.
Snapshot Lane::Take() {
    frmOrvane& view = View();
    Snapshot s;
    s.videoState = view.Playback().VideoState;
    s.currentTurn = view.Playback().CurrentTurn;
    s.slider = view.sldVideoSlider().Value();
    s.sliderMax = view.sldVideoSlider().Max();
    s.highlights = Highlights(view.rtfText());
    for (int b = 0; b < 2; ++b) s.boxHighlights[b] = Highlights(view.rtfTextBox(b));
    // merge skips keys that are already there; the bar's name at the front of each key keeps the
    // two bars' buttons apart.
    for (const char* bar : {"frmPavo", "frmPavoSeeAll"}) s.buttons.merge(ButtonStates(bar));
    RecorderPanelControl& panel = view.Sr_Interface();
    s.panelState = panel.State();
    s.micOn = panel.MicOn();
    s.recordModeOn = panel.RecordModeOn();
    s.playAvailable = panel.PlayAvailable();
    s.seeAllActive = view.SeeAll().SeeAllActive;
    s.currentPage = view.SeeAll().CurrentPage;
    s.pageLabel = view.lblPageNo().Caption();
    s.enabled = view.Window().Enabled();
    s.hiddenTurns = view.HiddenTurns();
    const auto& calls = Manager().Calls();
    for (std::size_t i = callsSeen_; i < calls.size(); ++i)
        s.host.push_back(calls[i].op + "(" + Joined(calls[i].args) + ")");
    callsSeen_ = calls.size();
    const std::vector<std::string> messages = AllMessages();
    for (std::size_t i = messagesSeen_; i < messages.size(); ++i) s.messages.push_back(messages[i]);
    messagesSeen_ = messages.size();
    return s;
}

std::unique_ptr<Lane> MakeSimLane() {
    return std::make_unique<SimLane>();
}
// The lane holds a QMainWindow, so a QApplication must exist before this is called.
std::unique_ptr<Lane> MakeQtLane() {
    return std::make_unique<QtLane>();
}

}  // namespace orvane::qt_vs_sim
