// The author's defaults for the learner's drills and speed: settings keys for the course
// ("Drill.Mode", "Drill.Factor", "Drill.Loop", "Drill.Gap", "Playback.Speed", "Drill.Primed")
// and lesson-script tags for one lesson ("DRILL SHADOW 1.5", "DRILL LOOP 3", "DRILL OFF",
// "SPEED 0.8", "PRIMED ON"). A lesson's tags win over the course's keys; what neither gives
// keeps the view's own default (no drill, factor 1.5, loops of 3 plays 1000 ms apart, speed 1,
// primed listening off).
//
// Each value kind has its parse function. A value outside its range is clamped and reported as
// Clamped; a value that is not of its kind is Invalid and leaves the default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

enum class DrillChoice { Off, Loop, Shadow };

struct DrillDefaults {
    std::optional<DrillChoice> mode;
    std::optional<double> factor;           // 0.5 to 3.0
    std::optional<std::int32_t> loopPlays;  // 0 (until Stop) to 10
    std::optional<std::int32_t> gapMs;      // 0 to 60000
    std::optional<double> speed;            // 0.5 to 1.5, a multiple of 0.05
    std::optional<bool> primed;

    // Each value this one has replaces the other's.
    void Over(const DrillDefaults& below);
};

enum class DrillValue { Ok, Clamped, Invalid };

// The learner's speed for the clip's plays: 0.5 to 1.5 in steps of 0.05.
constexpr double kMinSpeed = 0.5, kMaxSpeed = 1.5, kSpeedStep = 0.05;
// Rounded to the nearest step, then clamped to the range; a value that is not a number is 1.
double SteppedSpeed(double speed);

// "off", "loop" or "shadow", any letter case.
DrillValue ParseDrillChoice(std::string_view text, DrillChoice& out);
DrillValue ParseDrillFactor(std::string_view text, double& out);
DrillValue ParseLoopPlays(std::string_view text, std::int32_t& out);
DrillValue ParseGapMs(std::string_view text, std::int32_t& out);
// Rounded to a step of 0.05, then clamped.
DrillValue ParseSpeed(std::string_view text, double& out);
// "on"/"off", or the settings booleans "true"/"false", any letter case.
DrillValue ParsePrimed(std::string_view text, bool& out);

// The value of a DRILL tag: "OFF", "LOOP [N [GAP_MS]]" or "SHADOW [FACTOR]", words separated by
// spaces, any letter case. Fills what the value gives; the worst of its parts is returned, with
// problem naming it when it is not Ok.
DrillValue ParseDrillTag(std::string_view value, DrillDefaults& out, std::string& problem);

// The keys and tags together: false when `key` (any letter case) is not one of the six keys,
// or `tag` (upper case) not DRILL, SPEED or PRIMED. Otherwise fills out as far as the value
// allows, sets result, and names the problem when result is not Ok.
bool ReadDrillKey(std::string_view key, std::string_view value, DrillDefaults& out,
                  DrillValue& result, std::string& problem);
bool ReadDrillTag(std::string_view tag, std::string_view value, DrillDefaults& out,
                  DrillValue& result, std::string& problem);

}  // namespace orvane
