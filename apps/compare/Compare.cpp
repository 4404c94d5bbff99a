/*
 * Reads a model and a take from two WAV files, compares their voices with an aubio pitch tracker
 * and reports the result. The samples go from ReadWavFile through CompareVoices to AlignTake,
 * which needs the comparison and so comes after it. With --json the output is one object on one
 * line, its numbers rounded to fixed steps; otherwise PrintProfile writes a line for each sound
 * and a third line gives the offset.
 */
#include "Compare.h"

#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>

#include "AubioPitch.h"
#include "voice/TimeWarp.h"

namespace orvane {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kUsage = "usage: orvane-compare MODEL.wav TAKE.wav [--json]";

// Rounds to the nearest multiple of step, halves away from zero: 1.2345 with step 0.01 is 123
// steps, so about 1.23. The step must not be 0.
double Round(double v, double step) {
    return std::round(v / step) * step;
}

// A value that was not found stays in the object as null, so its key is there either way.
json Optional(const std::optional<double>& v, double step) {
    return v ? json(Round(*v, step)) : json(nullptr);
}

json ProfileJson(const VoiceProfile& p) {
    // Starts as an array so that a sound with no frames gives [] and not null. Frame k becomes
    // [time, pitch], the pitch null where the frame has none.
    json contour = json::array();
    for (std::size_t k = 0; k < p.contour.size(); ++k)
        contour.push_back(
            {Round(double(k) * kVoiceFrameSeconds, 0.01), Optional(p.contour[k], 0.1)});
    json pauses = json::array();
    for (const auto& [from, to] : p.pauses) pauses.push_back({Round(from, 0.01), Round(to, 0.01)});
    return {{"duration", Round(p.duration, 0.001)},
            {"voiced", Round(p.voiced, 0.001)},
            {"pitch",
             {{"median", Optional(p.pitchMedian, 0.1)},
              {"min", Optional(p.pitchMin, 0.1)},
              {"max", Optional(p.pitchMax, 0.1)}}},
            {"pauses", pauses},
            {"contour", contour}};
}

void PrintProfile(std::ostream& out, const char* name, const VoiceProfile& p) {
    out << name << ": " << std::fixed << std::setprecision(2) << p.duration << " s, voiced "
        << p.voiced << " s";
    // Only the median is tested: the minimum and maximum must be set whenever it is.
    if (p.pitchMedian)
        out << ", pitch " << std::setprecision(0) << *p.pitchMedian << " Hz (" << *p.pitchMin
            << " to " << *p.pitchMax << ")";
    else
        out << ", no pitch found";
    out << ", " << p.pauses.size() << (p.pauses.size() == 1 ? " pause" : " pauses") << "\n";
}

}  // namespace

int RunCompareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool asJson = false;
    for (const std::string& a : args) {
        if (a == "--json")
            asJson = true;
        else if (a == "--help" || a == "-h") {
            out << kUsage << "\n";
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "orvane-compare: unknown option " << a << "\n" << kUsage << "\n";
            return 2;
        } else
            files.push_back(a);
    }
    if (files.size() != 2) {
        err << kUsage << "\n";
        return 2;
    }
    MonoSound model, take;
    std::string error;
    // The take is not read once the model has failed, so error tells of the first failure.
    if (!ReadWavFile(files[0], model, error) || !ReadWavFile(files[1], take, error)) {
        err << "orvane-compare: " << error << "\n";
        return 2;
    }
    AubioPitch pitch;
    const VoiceComparison c = CompareVoices(model, take, pitch);
    const TimeWarp warp = AlignTake(model, take, c);
    if (asJson) {
        // Where each 10 ms of the model falls in the take, as the compare view lines them up.
        json map = json::array();
        // One entry per frame of the model's contour, so entry k here and entry k there share a
        // time.
        for (std::size_t k = 0; k < c.model.contour.size(); ++k) {
            const double t = double(k) * kVoiceFrameSeconds;
            map.push_back({Round(t, 0.01), Round(warp.TakeTime(t), 0.001)});
        }
        json j = {{"model", ProfileJson(c.model)},
                  {"take", ProfileJson(c.take)},
                  {"offset", Round(c.offset, 0.001)},
                  {"lengthRatio", Optional(c.lengthRatio, 0.001)},
                  {"aligned", warp.GetKind() == TimeWarp::Kind::Warped ? "warp" : "shift"},
                  {"warp", map}};
        out << j.dump() << "\n";
        return 0;
    }
    PrintProfile(out, "model", c.model);
    PrintProfile(out, "take", c.take);
    // A negative offset prints with its minus sign: the take is early then.
    out << "the take is " << std::fixed << std::setprecision(3) << c.offset
        << " s late against the model";
    if (c.lengthRatio)
        out << "; voiced length take/model " << std::setprecision(2) << *c.lengthRatio;
    out << "\n";
    return 0;
}

}  // namespace orvane
