// The drill defaults' value kinds and the DRILL tag, by table.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "module/DrillDefaults.h"

namespace orvane {
namespace {

constexpr DrillValue Ok = DrillValue::Ok, Clamped = DrillValue::Clamped,
                     Invalid = DrillValue::Invalid;

// Each row reads one key into fresh defaults. Out-of-range numbers are moved to the nearest limit
// and reported as Clamped (Drill.Loop 11 becomes 10, -1 becomes 0); text that is no number of the
// kind is Invalid and sets nothing, such as 2.5 for the whole-number Drill.Loop.
TEST(DrillDefaults, EachKindParsesClampsOrRefuses) {
    struct Case {
        const char* key;
        const char* text;
        DrillValue want;
        double value;  // what the default becomes; NAN: left unset
    } cases[] = {
        {"Drill.Factor", "1.5", Ok, 1.5},
        {"Drill.Factor", " 2 ", Ok, 2},
        {"Drill.Factor", "0.2", Clamped, 0.5},
        {"Drill.Factor", "9", Clamped, 3},
        {"Drill.Factor", "1,5", Invalid, NAN},
        {"Drill.Factor", "", Invalid, NAN},
        {"Drill.Loop", "0", Ok, 0},
        {"Drill.Loop", "10", Ok, 10},
        {"Drill.Loop", "11", Clamped, 10},
        {"Drill.Loop", "-1", Clamped, 0},
        {"Drill.Loop", "2.5", Invalid, NAN},
        {"Drill.Gap", "250", Ok, 250},
        {"Drill.Gap", "90000", Clamped, 60000},
        {"Playback.Speed", "0.8", Ok, 0.8},
        {"Playback.Speed", "0.83", Clamped, 0.85},
        {"Playback.Speed", "2", Clamped, 1.5},
        {"Playback.Speed", "0.3", Clamped, 0.5},
        {"playback.speed", "1", Ok, 1},
        {"Playback.Speed", "fast", Invalid, NAN},
    };
    for (const Case& c : cases) {
        DrillDefaults d;
        DrillValue got = Ok;
        std::string problem;
        // The return value only tells whether the key is a drill key. What became of the value is
        // in got, so an Invalid value still returns true.
        ASSERT_TRUE(ReadDrillKey(c.key, c.text, d, got, problem)) << c.key;
        EXPECT_EQ(got, c.want) << c.key << " = " << c.text;
        // A clamped value is usable but still comes with a problem text; only Ok leaves it empty.
        EXPECT_EQ(problem.empty(), c.want == Ok) << c.key << " = " << c.text << ": " << problem;
        // At most one field is set, as d is new for each row, so the order of this chain does not
        // matter. The optionals are tested for presence, not value: a Drill.Loop of 0 counts as
        // set.
        std::optional<double> set = d.factor      ? d.factor
                                    : d.speed     ? d.speed
                                    : d.loopPlays ? std::optional<double>(*d.loopPlays)
                                    : d.gapMs     ? std::optional<double>(*d.gapMs)
                                                  : std::nullopt;
        // NAN is not equal to itself, so the marker has to be found with isnan.
        if (std::isnan(c.value)) {
            EXPECT_FALSE(set) << c.key << " = " << c.text;
        } else {
            ASSERT_TRUE(set) << c.key << " = " << c.text;
            // The tolerance is for values that are adjusted, such as 0.83 becoming 0.85, where
            // binary fractions need not match to the last bit.
            EXPECT_NEAR(*set, c.value, 1e-9) << c.key << " = " << c.text;
        }
    }
    DrillDefaults d;
    DrillValue got = Ok;
    std::string problem;
    EXPECT_FALSE(ReadDrillKey("Drill.Speed", "1", d, got, problem));
    for (const auto& [text, want, on] : std::vector<std::tuple<const char*, DrillValue, bool>>{
             {"ON", Ok, true}, {"off", Ok, false}, {"True", Ok, true}, {"yes", Invalid, false}}) {
        // A new object per word, so that "yes" cannot pass or fail on a value left by the word
        // before.
        DrillDefaults p;
        ASSERT_TRUE(ReadDrillKey("Drill.Primed", text, p, got, problem));
        EXPECT_EQ(got, want) << text;
        EXPECT_EQ(p.primed.has_value(), want == Ok) << text;
        // For "yes" there is no value to compare, and the false in its table row is not looked at.
        if (p.primed) {
            EXPECT_EQ(*p.primed, on) << text;
        }
    }
}

TEST(DrillDefaults, TheDrillTag) {
    struct Case {
        const char* value;
        DrillValue want;
        std::optional<DrillChoice> mode;
        std::optional<double> factor;
        std::optional<std::int32_t> plays, gap;
    } cases[] = {
        {"SHADOW 1.5", Ok, DrillChoice::Shadow, 1.5, {}, {}},
        {"shadow", Ok, DrillChoice::Shadow, {}, {}, {}},
        {"LOOP 3", Ok, DrillChoice::Loop, {}, 3, {}},
        {"LOOP  4   750", Ok, DrillChoice::Loop, {}, 4, 750},
        {"LOOP 20", Clamped, DrillChoice::Loop, {}, 10, {}},
        {"OFF", Ok, DrillChoice::Off, {}, {}, {}},
        {"SHADOW x", Invalid, DrillChoice::Shadow, {}, {}, {}},
        {"SHADOW 1 2", Invalid, {}, {}, {}, {}},
        {"OFF 3", Invalid, {}, {}, {}, {}},
        {"REPEAT 2", Invalid, {}, {}, {}, {}},
        {"", Invalid, {}, {}, {}, {}},
    };
    // Invalid does not always mean untouched: "SHADOW x" still sets the mode and only leaves the
    // factor out, while a wrong count of words, as in "SHADOW 1 2" or "OFF 3", sets nothing.
    for (const Case& c : cases) {
        DrillDefaults d;
        std::string problem;
        EXPECT_EQ(ParseDrillTag(c.value, d, problem), c.want) << c.value;
        EXPECT_EQ(problem.empty(), c.want == Ok) << c.value << ": " << problem;
        // These compare whole optionals, so an empty expectation also proves that the tag left the
        // field unset.
        EXPECT_EQ(d.mode, c.mode) << c.value;
        EXPECT_EQ(d.factor, c.factor) << c.value;
        EXPECT_EQ(d.loopPlays, c.plays) << c.value;
        EXPECT_EQ(d.gapMs, c.gap) << c.value;
    }
    // A later tag changes what it gives and keeps the rest.
    DrillDefaults d;
    std::string problem;
    ParseDrillTag("SHADOW 2", d, problem);
    ParseDrillTag("LOOP 4", d, problem);
    EXPECT_EQ(d.mode, DrillChoice::Loop);
    // LOOP carries no factor, so the 2 from the SHADOW tag stays for a later return to that mode.
    EXPECT_EQ(d.factor, 2.0);
    EXPECT_EQ(d.loopPlays, 4);
}

}  // namespace
}  // namespace orvane
