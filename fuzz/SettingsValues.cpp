// Every settings value kind, the colour grammar, font names and the file-value check, on the
// same text; each result is checked against what its kind promises.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "module/DrillDefaults.h"
#include "settings/SettingsReader.h"
#include "util/Number.h"

using orvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto d = ParseDecimal(text)) Check(std::isfinite(*d));
    if (auto f = ParseNumber(text)) Check(std::isfinite(*f));
    for (float tpp : {1.0f, 15.0f, 1e30f}) {
        if (auto px = ParsePixels(text, tpp)) Check(std::isfinite(*px));
    }
    ParseInteger(text);
    ParseLong(text);
    ParseBoolean(text);
    if (auto q = ParseQuotedText(text)) Check(q->size() + 2 <= text.size());

    Rgb rgb{};
    if (ParseRgbColour(text, rgb)) Check(ToColour(rgb) <= 0xFFFFFFu);
    FontNumber(text);
    if (StaysInFolder(text)) {
        Check(!text.empty() && text.front() != '/' && text.front() != '\\');
        Check(text.find('\0') == std::string_view::npos);
    }

    // The drill defaults: what is kept lies in its range.
    DrillDefaults drill;
    std::string problem;
    DrillValue result = DrillValue::Ok;
    ParseDrillTag(text, drill, problem);
    for (const char* key : {"Drill.Mode", "Drill.Factor", "Drill.Loop", "Drill.Gap",
                            "Playback.Speed", "Drill.Primed"})
        ReadDrillKey(key, text, drill, result, problem);
    if (drill.factor) Check(*drill.factor >= 0.5 && *drill.factor <= 3.0);
    if (drill.loopPlays) Check(*drill.loopPlays >= 0 && *drill.loopPlays <= 10);
    if (drill.gapMs) Check(*drill.gapMs >= 0 && *drill.gapMs <= 60000);
    if (drill.speed) Check(*drill.speed >= 0.5 && *drill.speed <= 1.5);

    // The rounding helpers on the number the text holds, and on its bytes read as a double.
    if (auto d = ParseDecimal(text)) {
        RoundHalfEven(*d);
        RoundToInt16(*d);
    }
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        double r = RoundHalfEven(raw);
        if (std::isfinite(raw)) Check(std::fabs(r - raw) <= 0.5);
        if (auto i = RoundToInt16(raw)) Check(std::fabs(double(*i) - raw) <= 0.5);
    }
    return 0;
}
