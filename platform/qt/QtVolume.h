// The learner's volume, for every sound the lesson plays: the clip (libmpv) and the files the
// recorder plays (slow speech, the learner's recording; Qt Multimedia). The host sets it as two
// properties of the application object, read by every player when it is made and followed
// at once when they change:
//   "orvaneVolume"  0 to 100 (a number; absent: 100). The scale is mpv's, cubic: the gain is
//                   (volume / 100)^3, so that half way sounds about half as loud (-18 dB).
//   "orvaneMuted"   true: silence, the volume kept for when it is false again.
#pragma once

#include <functional>

class QObject;

namespace orvane {

// The gain the properties give now, from 0 (silence) to 1.
double LearnerGain();
// The volume in mpv's percent (0 to 100) and whether it is muted.
double LearnerVolumePercent();
bool LearnerMuted();
// Calls onChange whenever either property changes, until owner goes.
void WatchLearnerVolume(QObject* owner, std::function<void()> onChange);

}  // namespace orvane
