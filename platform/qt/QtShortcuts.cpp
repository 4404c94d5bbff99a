#include "QtShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <utility>

#include "QtProbe.h"
#include "QtVideo.h"

namespace orvane {
namespace {

// The bars and the panel are found by name when a key is pressed: the view makes and remakes
// its controls after the window exists.
ControlProbe* ProbeOf(QWidget* view, const char* control) {
    return ControlProbe::Of(view->findChild<QWidget*>(control));
}

bool Press(QWidget* view, const char* bar, const char* button) {
    ControlProbe* probe = ProbeOf(view, bar);
    return probe && probe->press(button);
}

// A button of the main bar that the course placed and the view shows (it may be disabled).
bool HasButton(QWidget* view, const char* button) {
    ControlProbe* probe = ProbeOf(view, "frmPavo");
    if (!probe) return false;
    const int state = probe->query(QString("state:") + button).toInt();
    return state >= 0 && state != 3;
}

bool SeeAllShown(QWidget* view) {
    QWidget* bar = view->findChild<QWidget*>("frmPavoSeeAll");
    return bar && bar->isVisible();
}

}  // namespace

void InstallLearnerShortcuts(QWidget* view) {
    auto add = [view](Qt::Key key, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(key), view);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, view, [view, action] { action(view); });
    };
    add(Qt::Key_Space, [](QWidget* v) {
        if (SeeAllShown(v)) return;
        if (!Press(v, "frmPavo", "btnVideoPlay")) Press(v, "frmPavo", "btnVideoStop");
    });
    add(Qt::Key_Left, [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnPagePrev");
        } else {
            Press(v, "frmPavo", "btnVideoRew");
        }
    });
    add(Qt::Key_Right, [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnPageNext");
        } else {
            Press(v, "frmPavo", "btnVideoFwd");
        }
    });
    add(Qt::Key_A, [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnBack");
        } else {
            Press(v, "frmPavo", "btnSeeAll");
        }
    });
    add(Qt::Key_S, [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnSlowAudio");
        } else {
            Press(v, "frmPavo", "btnSlowAudio");
        }
    });
    add(Qt::Key_N, [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnNormAudio");
        } else {
            Press(v, "frmPavo", "btnNormAudio");
        }
    });
    add(Qt::Key_R, [](QWidget* v) {
        if (ControlProbe* p = ProbeOf(v, "Sr_Interface")) p->press("recordMode");
    });
    add(Qt::Key_M, [](QWidget* v) {
        if (ControlProbe* p = ProbeOf(v, "Sr_Interface")) p->press("mic");
    });
    // The practice buttons are optional: a course without them leaves these keys without effect.
    // Their buttons lie under the See-All view while it is shown, so there the keys do nothing.
    for (const auto& [key, button] :
         {std::pair{Qt::Key_P, "btnReplay"}, std::pair{Qt::Key_L, "btnLoop"},
          std::pair{Qt::Key_H, "btnShadow"}, std::pair{Qt::Key_C, "btnCompare"}}) {
        add(key, [button](QWidget* v) {
            if (!SeeAllShown(v)) Press(v, "frmPavo", button);
        });
    }
    // With the speed buttons the keys step the lesson's own speed, as a click does; without them
    // they keep stepping the clip's rate directly.
    add(Qt::Key_BracketLeft, [](QWidget* v) {
        if (HasButton(v, "btnSlower")) {
            Press(v, "frmPavo", "btnSlower");
        } else {
            QtVideo::StepRateOfAll(-1);
        }
    });
    add(Qt::Key_BracketRight, [](QWidget* v) {
        if (HasButton(v, "btnFaster")) {
            Press(v, "frmPavo", "btnFaster");
        } else {
            QtVideo::StepRateOfAll(1);
        }
    });
}

}  // namespace orvane
