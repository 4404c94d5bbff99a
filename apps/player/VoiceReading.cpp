// The voice-reading module (see VoiceReading.h): built as its own shared library, never linked
// into the player.
#include "VoiceReading.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AubioPitch.h"
#include "voice/WavSamples.h"

#if ORVANE_CLIP_SOUND
#include "ClipAudio.h"
#else
namespace orvane {
struct ClipSound {};
}  // namespace orvane
#endif

namespace orvane::player {
namespace {

// The name goes from bytes to path without passing through QString, so one that is not valid UTF-8
// still opens.
std::filesystem::path PathOf(const QByteArray& bytes) {
    return std::filesystem::path(bytes.toStdString());
}

// The model's sound: the range of the decoded clip, or the slow-speech file.
bool ReadModel(const VoiceReadRequest& request, std::shared_ptr<const ClipSound>& decoded,
               MonoSound& out, std::string& error) {
    // A slow-speech file takes precedence: the clip and its range are then ignored, and decoded
    // stays as it was.
    if (!request.slow.isEmpty()) return ReadWavFile(PathOf(request.slow), out, error);
#if ORVANE_CLIP_SOUND
    // The caller keeps decoded between calls, so the clip is decoded once. It is not checked
    // against request.clip, so a caller needs a separate one for each clip. After a failed decode
    // it stays null, and the next call tries again.
    if (!decoded) {
        auto sound = DecodeClipSound(request.clip.toStdString(), error);
        if (!sound) return false;
        decoded = std::make_shared<const ClipSound>(std::move(*sound));
    }
    out.sampleRate = ClipSound::kRate;
    const auto n = std::int64_t(decoded->samples.size());
    // Both ends are held inside the clip, and b never lies before a, so a reversed range comes out
    // empty. With n = 1000, ends that round to 900 and 1200 give the 100 samples from 900 to 999.
    const auto a = std::clamp<std::int64_t>(std::llround(request.from * ClipSound::kRate), 0, n);
    const auto b = std::clamp<std::int64_t>(std::llround(request.to * ClipSound::kRate), a, n);
    out.samples.resize(std::size_t(b - a));
    // Scales integers to fractions of full range: 16384 becomes 0.5 and -32768 becomes -1.
    for (std::int64_t i = a; i < b; ++i)
        out.samples[std::size_t(i - a)] = float(decoded->samples[std::size_t(i)]) / 32768.0f;
    if (out.samples.empty()) error = "the turn's range holds no sound of the clip";
    return !out.samples.empty();
#else
    (void)decoded, (void)out;
    error = "this player was built without FFmpeg's libraries: it cannot read the clip's sound";
    return false;
#endif
}

}  // namespace
}  // namespace orvane::player

extern "C" __attribute__((visibility("default"))) orvane::player::VoiceReadResult
orvane_read_voices(const orvane::player::VoiceReadRequest& request,
                   std::shared_ptr<const orvane::ClipSound>& decoded) {
    using namespace orvane::player;
    // The model is read before the take, so when both are bad the fault names the model.
    VoiceReadResult result;
    auto voices = std::make_shared<ComparedVoices>();
    if (!ReadModel(request, decoded, voices->model, result.error)) {
        result.fault = VoiceReadResult::Fault::Model;
    } else if (!request.take.isEmpty() &&
               !orvane::ReadWavFile(PathOf(request.take), voices->take, result.error)) {
        result.fault = VoiceReadResult::Fault::Take;
    } else {
        orvane::AubioPitch pitch;
        voices->comparison = orvane::CompareVoices(voices->model, voices->take, pitch);
        // The alignment takes the comparison as input, so it has to come second.
        voices->warp = orvane::AlignTake(voices->model, voices->take, voices->comparison);
        // Set on this path alone: after a fault voices stays null, even if the model was read.
        result.voices = std::move(voices);
    }
    return result;
}
