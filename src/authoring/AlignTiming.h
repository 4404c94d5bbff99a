// From a recogniser's word times to a lesson's sentence times: the pauses of the sound, the
// sentence edges moved onto them, and the doubts an author should look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// The level of every 10 ms frame of 16-bit mono sound, in dB below full scale (-120 for
// silence).
std::vector<double> FrameLevels(const std::int16_t* samples, std::size_t count, int sampleRate);

struct Pause {
    std::int64_t startMs = 0, endMs = 0;
};

// The runs of quiet frames at least minMs long. A frame is quiet when it is nearer the clip's
// noise floor (its 10th percentile) than its speech level (its 95th): below the floor plus a
// third of the way up, and at least 6 dB over the floor. A clip without that much range has no
// pauses.
std::vector<Pause> FindPauses(const std::vector<double>& levels, std::int64_t minMs = 150);

// One sentence as the recogniser placed it.
struct RecognisedSentence {
    bool found = false;  // false: the recogniser did not place it
    std::int64_t startMs = 0, endMs = 0;
    double scorePerFrame = 0;               // acoustic log-likelihood per frame; higher is better
    int phones = 0;                         // phones of the words it was given
    std::vector<std::string> missingWords;  // words it could not be given
};

struct TimingOptions {
    std::int64_t startBiasMs = 24;  // the recogniser starts words this much early
    std::int64_t maxMoveMs = 60;
    // An edge this near a pause on the sentence's own side (the sound of the neighbour)
    // moves over the pause, to its far edge.
    std::int64_t blipMs = 80;
    // An end in speech reaches this far to the next pause when no later sentence starts before
    // the pause ends.
    std::int64_t endReachMs = 150;  // an edge moves onto a pause at most this far
    // An edge that lies inside a pause, or leaves speech between it and the nearest pause that
    // no sentence covers, is a doubt when that pause is from doubtMs to farMs away.
    std::int64_t doubtMs = 150, farMs = 600;
    double scoreDrop = 11;    // a score this far under the median is a doubt
    double rateFactor = 2.2;  // time per phone this far off the median is a doubt
};

struct TimedSentence {
    std::int64_t startMs = 0, endMs = 0;
    double confidence = 0;            // 0 to 1
    std::vector<std::string> doubts;  // for the author, each a clause ("its start (1.2 s) ...")
};

// The sentences' final times, in order, within [0, clipMs]. A sentence the recogniser did not
// place gets the gap between its neighbours, shared by phones, and confidence 0; the others
// get a start corrected for the bias, and edges moved onto the edge of a pause within reach.
// Sentences never overlap and each keeps at least 10 ms.
std::vector<TimedSentence> FinishTiming(const std::vector<RecognisedSentence>& recognised,
                                        const std::vector<Pause>& pauses, std::int64_t clipMs,
                                        const TimingOptions& options = {});

}  // namespace orvane
