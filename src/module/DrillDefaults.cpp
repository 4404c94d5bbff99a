/*
 * Turns the text of course settings and lesson tags into the optional fields of a DrillDefaults.
 * Each value goes through a parse function that reads it, brings it into range and grades it; Over
 * merges two sets field by field. Settings names are looked up in a table that pairs a name with a
 * parser and a field. SPEED and PRIMED tags go through that same table, while DRILL, which can
 * carry several words, has its own parser. Nothing is kept between calls: results travel through
 * the out parameters.
 */
#include "module/DrillDefaults.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/Number.h"
#include "util/Text.h"

namespace orvane {
namespace {

template <typename T>
DrillValue Clamp(double v, double low, double high, T& out) {
    const double c = std::clamp(v, low, high);
    // The cast follows the clamp, so a number such as 1000000000000 is already within the bounds
    // when it becomes an int32.
    out = T(c);
    return c == v ? DrillValue::Ok : DrillValue::Clamped;
}

// out is written only when the text parses: with bounds 0.5 and 3, "0.2" stores 0.5 and gives
// Clamped, while "x" gives Invalid and leaves out alone.
DrillValue Number(std::string_view text, double low, double high, double& out) {
    const std::optional<double> v = ParseDecimal(text);
    if (!v) return DrillValue::Invalid;
    return Clamp(*v, low, high, out);
}

DrillValue Whole(std::string_view text, double low, double high, std::int32_t& out) {
    const std::optional<double> v = ParseDecimal(text);
    // The fraction test comes before the clamp, so with an upper bound of 10 the text "10.5" is
    // Invalid, while "12" is Clamped to 10.
    if (!v || *v != std::floor(*v)) return DrillValue::Invalid;
    return Clamp(*v, low, high, out);
}

// Relies on the order of the enumerators, Ok then Clamped then Invalid; reordering DrillValue
// would change which result wins.
DrillValue Worse(DrillValue a, DrillValue b) {
    return std::max(a, b);
}

}  // namespace

// Only empty fields are filled. A zero or false counts as given: loopPlays 0 here stays 0 over a 3
// below.
void DrillDefaults::Over(const DrillDefaults& below) {
    if (!mode) mode = below.mode;
    if (!factor) factor = below.factor;
    if (!loopPlays) loopPlays = below.loopPlays;
    if (!gapMs) gapMs = below.gapMs;
    if (!speed) speed = below.speed;
    if (!primed) primed = below.primed;
}

DrillValue ParseDrillChoice(std::string_view text, DrillChoice& out) {
    const std::string word = LowerAscii(TrimBlanks(text));
    if (word == "off") {
        out = DrillChoice::Off;
    } else if (word == "loop") {
        out = DrillChoice::Loop;
    } else if (word == "shadow") {
        out = DrillChoice::Shadow;
    } else {
        return DrillValue::Invalid;
    }
    return DrillValue::Ok;
}

DrillValue ParseDrillFactor(std::string_view text, double& out) {
    return Number(text, 0.5, 3.0, out);
}

DrillValue ParseLoopPlays(std::string_view text, std::int32_t& out) {
    return Whole(text, 0, 10, out);
}

DrillValue ParseGapMs(std::string_view text, std::int32_t& out) {
    return Whole(text, 0, 60000, out);
}

namespace {

// Twenty steps of 0.05 a unit; dividing the rounded count (not multiplying by 0.05) gives the
// double nearest to each step, so that 0.85 reads back as 0.85.
double RoundedToStep(double speed) {
    return std::round(speed * 20.0) / 20.0;
}

}  // namespace

double SteppedSpeed(double speed) {
    // Both comparisons in std::clamp are false for NaN, which would come back unchanged, so it has
    // to be caught first.
    if (std::isnan(speed)) return 1.0;
    return std::clamp(RoundedToStep(speed), kMinSpeed, kMaxSpeed);
}

DrillValue ParseSpeed(std::string_view text, double& out) {
    const std::optional<double> v = ParseDecimal(text);
    if (!v) return DrillValue::Invalid;
    const double stepped = RoundedToStep(*v);
    const DrillValue clamped = Clamp(stepped, kMinSpeed, kMaxSpeed, out);
    // A speed moved to another step counts as Clamped even inside the range: 0.87 gives 17.4
    // units, rounds to 17 and is stored as 0.85. The tolerance keeps a mere floating-point
    // difference from counting as a move. For 1.6, already on a step, the grade comes from the
    // clamp to 1.5.
    return std::abs(stepped - *v) > 1e-9 ? DrillValue::Clamped : clamped;
}

DrillValue ParsePrimed(std::string_view text, bool& out) {
    const std::string word = LowerAscii(TrimBlanks(text));
    if (word == "on" || word == "true") {
        out = true;
    } else if (word == "off" || word == "false") {
        out = false;
    } else {
        return DrillValue::Invalid;
    }
    return DrillValue::Ok;
}

DrillValue ParseDrillTag(std::string_view value, DrillDefaults& out, std::string& problem) {
    std::vector<std::string_view> words;
    // Trimming on each pass swallows runs of spaces, so no empty word is stored. Only a space ends
    // a word: a tab between LOOP and 3 leaves them one word, which is then refused as a choice.
    for (std::string_view rest = TrimBlanks(value); !rest.empty(); rest = TrimBlanks(rest)) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        words.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // Has no value until ParseDrillChoice returns Ok; the return below keeps it from being read
    // before that.
    DrillChoice choice;
    if (words.empty() || ParseDrillChoice(words[0], choice) != DrillValue::Ok) {
        problem = "\"" + std::string(TrimBlanks(value)) +
                  "\" is not OFF, LOOP [N [GAP_MS]] or SHADOW [FACTOR]";
        return DrillValue::Invalid;
    }
    // The choice word itself is counted: "LOOP 3 1000" has three words, "SHADOW 1.5" two and "OFF"
    // one.
    const std::size_t most = choice == DrillChoice::Loop     ? 3
                             : choice == DrillChoice::Shadow ? 2
                                                             : 1;
    // A surplus word refuses the whole tag, and out keeps what it held, mode included.
    if (words.size() > most) {
        problem = "\"" + std::string(TrimBlanks(value)) + "\" has more words than " +
                  std::string(words[0]) + " takes";
        return DrillValue::Invalid;
    }
    // Collected apart from out, so that values the tag gives can be told from those out already
    // had.
    DrillDefaults got;
    got.mode = choice;
    DrillValue result = DrillValue::Ok;
    auto part = [&](DrillValue v, const char* what, std::string_view word) {
        if (v != DrillValue::Ok && result == DrillValue::Ok)
            problem = std::string(what) + " \"" + std::string(word) + "\" " +
                      (v == DrillValue::Clamped ? "is out of its range and was clamped"
                                                : "is not a number");
        // The grade can only get worse from part to part: "LOOP 12 500" stays Clamped after the
        // valid gap, with 10 plays and 500 ms.
        result = Worse(result, v);
    };
    if (choice == DrillChoice::Shadow && words.size() == 2) {
        double f = 0;
        const DrillValue v = ParseDrillFactor(words[1], f);
        part(v, "the factor", words[1]);
        // An unreadable factor does not undo the mode: "SHADOW x" still selects Shadow, and the
        // factor is left for the merge below to supply.
        if (v != DrillValue::Invalid) got.factor = f;
    }
    if (choice == DrillChoice::Loop && words.size() >= 2) {
        std::int32_t n = 0;
        const DrillValue v = ParseLoopPlays(words[1], n);
        part(v, "the number of plays", words[1]);
        if (v != DrillValue::Invalid) got.loopPlays = n;
        if (words.size() == 3) {
            std::int32_t g = 0;
            const DrillValue w = ParseGapMs(words[2], g);
            part(w, "the gap", words[2]);
            if (w != DrillValue::Invalid) got.gapMs = g;
        }
    }
    // Takes from out what this tag did not give. After "LOOP 3 500", a "SHADOW 2" changes mode and
    // factor but keeps the 3 plays and the 500 ms, as well as any speed and primed value read
    // before. Assigning got without this step would clear them.
    got.Over(out);
    out = got;
    return result;
}

namespace {

template <typename T>
void Take(DrillValue v, T value, std::optional<T>& into, DrillValue& result) {
    result = v;
    if (v != DrillValue::Invalid) into = value;
}

std::string Problem(DrillValue v, std::string_view value, const char* kind) {
    // The empty text wipes a problem left from an earlier key; ParseDrillTag, by contrast, does
    // not touch problem when all goes well.
    if (v == DrillValue::Ok) return {};
    if (v == DrillValue::Clamped)
        return "\"" + std::string(TrimBlanks(value)) + "\" is out of its range (" + kind +
               ") and was clamped";
    return "\"" + std::string(TrimBlanks(value)) + "\" is not " + kind;
}

// Parses the value into the field: a value out of range is clamped and kept, one that cannot
// be read leaves the field as it was.
template <typename T, DrillValue (*Parse)(std::string_view, T&),
          std::optional<T> DrillDefaults::*Field>
void ReadInto(std::string_view value, DrillDefaults& out, DrillValue& result) {
    // Needs a value from the start, because the parsers leave it unwritten on Invalid and it is
    // still copied into Take.
    T parsed{};
    const DrillValue v = Parse(value, parsed);
    Take(v, parsed, out.*Field, result);
}

// The keys, in lower case, with what a value must be.
struct DrillKey {
    // Must be lower case: ReadDrillKey lowers the key it is given, not this name.
    std::string_view name;
    const char* kind;
    // Each entry points to its own ReadInto instance, which lets fields of different types share
    // one table.
    void (*read)(std::string_view value, DrillDefaults& out, DrillValue& result);
};
// The ranges in these texts are written out by hand; a bound changed in a parse function must be
// changed here too.
constexpr DrillKey kDrillKeys[] = {
    {"drill.mode", "off, loop or shadow",
     ReadInto<DrillChoice, ParseDrillChoice, &DrillDefaults::mode>},
    {"drill.factor", "a number from 0.5 to 3",
     ReadInto<double, ParseDrillFactor, &DrillDefaults::factor>},
    {"drill.loop", "a whole number from 0 to 10",
     ReadInto<std::int32_t, ParseLoopPlays, &DrillDefaults::loopPlays>},
    {"drill.gap", "a whole number of milliseconds from 0 to 60000",
     ReadInto<std::int32_t, ParseGapMs, &DrillDefaults::gapMs>},
    {"playback.speed", "a speed from 0.5 to 1.5 in steps of 0.05",
     ReadInto<double, ParseSpeed, &DrillDefaults::speed>},
    {"drill.primed", "on, off, true or false", ReadInto<bool, ParsePrimed, &DrillDefaults::primed>},
};

}  // namespace

bool ReadDrillKey(std::string_view key, std::string_view value, DrillDefaults& out,
                  DrillValue& result, std::string& problem) {
    const std::string k = LowerAscii(TrimBlanks(key));
    for (const DrillKey& d : kDrillKeys) {
        if (k != d.name) continue;
        // Has to run before Problem, which words its message from the result set here.
        d.read(value, out, result);
        problem = Problem(result, value, d.kind);
        return true;
    }
    // An unknown key leaves out, result and problem as they were.
    return false;
}

bool ReadDrillTag(std::string_view tag, std::string_view value, DrillDefaults& out,
                  DrillValue& result, std::string& problem) {
    if (tag == "DRILL") {
        result = ParseDrillTag(value, out, problem);
        return true;
    }
    if (tag == "SPEED") return ReadDrillKey("playback.speed", value, out, result, problem);
    if (tag == "PRIMED") return ReadDrillKey("drill.primed", value, out, result, problem);
    return false;
}

}  // namespace orvane
