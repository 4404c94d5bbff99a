// The learner's keyboard shortcuts on the lesson view. Each presses a button of the view's bars
// or a switch of its recorder panel through that control's own path, so the view's handlers run
// exactly as for a click, and only when the button is shown and enabled:
//   Space        btnVideoPlay, or btnVideoStop while play is disabled (play / stop)
//   Left, Right  btnVideoRew, btnVideoFwd; in See All: btnPagePrev, btnPageNext
//   A            btnSeeAll; in See All: btnBack
//   S, N         btnSlowAudio, btnNormAudio (of the See-All bar while it is shown)
//   R, M         the recorder panel's record-mode and microphone switches
//   P, L, H, C   btnReplay, btnLoop, btnShadow, btnCompare (the practice buttons; nothing in
//                See All)
//   [, ]         btnSlower, btnFaster; where the course has no such button: the same step of
//                the clip's next plays (QtVideo::StepRateOfAll)
// They are active while the view is shown and its top-level window is the active window. A
// focused widget that takes a key for itself (the position slider takes the arrow keys) keeps
// it: the shortcut does not fire then.
//
// The keys above are the defaults: the learner may change each key or turn it off. The host
// sets the learner's choices as the application property "orvaneShortcuts", a map of action id
// to key (a QVariantMap of QString to QKeySequence portable text, "" off; the actions, their
// ids and defaults are in src/settings/LearnerKeys.h); the shortcuts take it when they are made
// and follow every change of it at once. A key text that Qt cannot read keeps the default.
#pragma once

class QKeySequence;
class QShortcut;
class QWidget;

namespace orvane {

// Makes the shortcuts as children of the view's widget (which owns them).
void InstallLearnerShortcuts(QWidget* view);
// The learner's key of the action with this id now (empty: off).
QKeySequence LearnerKey(const char* id);
// Gives the shortcut the learner's key of the action, now and whenever the choices change.
void FollowLearnerKey(QShortcut* shortcut, const char* id);

}  // namespace orvane
