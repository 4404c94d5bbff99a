// Reading and comparing the two voices of a compare: the model (the clip's range, decoded, or
// the slow-speech file) and the learner's take.
//
// The work is done by a module of its own (liborvane_voice_reading.so, beside the tool library),
// loaded at the first compare: the libraries it needs (FFmpeg's, aubio) would otherwise load at
// every start of the player, some 25 ms before its window could be made.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

#include "voice/ComparePicture.h"

namespace orvane {
struct ClipSound;
}

namespace orvane::player {

// One analysed pair, shared by the drawing and the figures.
struct ComparedVoices {
    MonoSound model, take;
    VoiceComparison comparison;
    TimeWarp warp = TimeWarp::Shift(0);
};

struct VoiceReadRequest {
    QByteArray clip;          // the lesson's clip
    double from = 0, to = 0;  // the model's range in the clip, in seconds
    QByteArray slow;          // the slow-speech file: the model instead of the clip's range
    QByteArray take;          // the take's WAV file; empty: the model alone
};

struct VoiceReadResult {
    enum class Fault { None, Model, Take } fault = Fault::None;
    std::string error;                             // why, when fault is not None
    std::shared_ptr<const ComparedVoices> voices;  // when fault is None
};

// The module's entry (exported as orvane_read_voices): reads both voices and compares them.
// The clip's sound is decoded into `decoded` when it is null, else read from it. Any thread.
using ReadVoicesFunction = VoiceReadResult (*)(const VoiceReadRequest& request,
                                               std::shared_ptr<const ClipSound>& decoded);

// For the player: the module's file (set once, before the first compare), and its entry,
// loaded at the first call and kept for good (any thread); null, with why in error, when it
// cannot be loaded.
void SetVoiceReadingModule(const QString& path);
ReadVoicesFunction LoadVoiceReading(std::string& error);

}  // namespace orvane::player
