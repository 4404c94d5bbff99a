#include "QtShortcuts.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QVariantMap>
#include <QWidget>
#include <utility>

#include "QtAppProperties.h"
#include "QtProbe.h"
#include "QtVideo.h"
#include "settings/LearnerKeys.h"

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

constexpr char kChoices[] = "orvaneShortcuts";

}  // namespace

QKeySequence LearnerKey(const char* id) {
    const LearnerKeyAction* action = FindLearnerKeyAction(id);
    if (!action) return {};
    const QCoreApplication* app = QCoreApplication::instance();
    const QVariantMap chosen = app ? app->property(kChoices).toMap() : QVariantMap();
    const auto it = chosen.find(QString::fromLatin1(id));
    if (it == chosen.end()) return QKeySequence(QString::fromLatin1(action->defaultKey));
    const QString text = it->toString();
    if (text.isEmpty()) return {};
    const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
    return key.isEmpty() ? QKeySequence(QString::fromLatin1(action->defaultKey)) : key;
}

void FollowLearnerKey(QShortcut* shortcut, const char* id) {
    shortcut->setKey(LearnerKey(id));
    WatchAppProperties(shortcut, {kChoices}, [shortcut, id] { shortcut->setKey(LearnerKey(id)); });
}

void InstallLearnerShortcuts(QWidget* view) {
    auto add = [view](const char* id, auto action) {
        auto* shortcut = new QShortcut(view);
        FollowLearnerKey(shortcut, id);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, view, [view, action] { action(view); });
    };
    add("play", [](QWidget* v) {
        if (SeeAllShown(v)) return;
        if (!Press(v, "frmPavo", "btnVideoPlay")) Press(v, "frmPavo", "btnVideoStop");
    });
    add("back", [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnPagePrev");
        } else {
            Press(v, "frmPavo", "btnVideoRew");
        }
    });
    add("forward", [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnPageNext");
        } else {
            Press(v, "frmPavo", "btnVideoFwd");
        }
    });
    add("seeAll", [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnBack");
        } else {
            Press(v, "frmPavo", "btnSeeAll");
        }
    });
    add("slowAudio", [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnSlowAudio");
        } else {
            Press(v, "frmPavo", "btnSlowAudio");
        }
    });
    add("normalAudio", [](QWidget* v) {
        if (SeeAllShown(v)) {
            Press(v, "frmPavoSeeAll", "frmPavoSeeAll.btnNormAudio");
        } else {
            Press(v, "frmPavo", "btnNormAudio");
        }
    });
    add("recordMode", [](QWidget* v) {
        if (ControlProbe* p = ProbeOf(v, "Sr_Interface")) p->press("recordMode");
    });
    add("microphone", [](QWidget* v) {
        if (ControlProbe* p = ProbeOf(v, "Sr_Interface")) p->press("mic");
    });
    // The practice buttons are optional: a course without them leaves these keys without effect.
    // Their buttons lie under the See-All view while it is shown, so there the keys do nothing.
    for (const auto& [id, button] :
         {std::pair{"replay", "btnReplay"}, std::pair{"loop", "btnLoop"},
          std::pair{"shadow", "btnShadow"}, std::pair{"compare", "btnCompare"}}) {
        add(id, [button = button](QWidget* v) {
            if (!SeeAllShown(v)) Press(v, "frmPavo", button);
        });
    }
    // With the speed buttons the keys step the lesson's own speed, as a click does; without them
    // they keep stepping the clip's rate directly.
    add("slower", [](QWidget* v) {
        if (HasButton(v, "btnSlower")) {
            Press(v, "frmPavo", "btnSlower");
        } else {
            QtVideo::StepRateOfAll(-1);
        }
    });
    add("faster", [](QWidget* v) {
        if (HasButton(v, "btnFaster")) {
            Press(v, "frmPavo", "btnFaster");
        } else {
            QtVideo::StepRateOfAll(1);
        }
    });
}

}  // namespace orvane
