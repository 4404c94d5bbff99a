/*
 * Keeps the fixed table of lesson shortcuts and works out key maps from it. EffectiveKeys lays the
 * learner's choices over the defaults, and ChangedKeys goes the other way, back to what differs.
 * KeyTakenBy searches such a map for a clash. The functions keep no state: the table is constant
 * and the maps are returned by value.
 */
#include "settings/LearnerKeys.h"

#include <array>

#include "util/Text.h"

namespace orvane {
namespace {

constexpr std::array<LearnerKeyAction, 15> kActions{{
    {"play", "Space", "Play / Stop"},
    {"back", "Left", "Back one turn; in See All, the previous page"},
    {"forward", "Right", "Forward one turn; in See All, the next page"},
    {"seeAll", "A", "See All, and back to the lesson"},
    {"slowAudio", "S", "Slow audio"},
    {"normalAudio", "N", "Normal audio"},
    {"recordMode", "R", "Record mode on or off"},
    {"microphone", "M", "Microphone on or off"},
    {"slower", "[", "Slower speech from the next play"},
    {"faster", "]", "Faster speech from the next play"},
    {"replay", "P", "This turn again"},
    {"loop", "L", "Loop this turn; again to end"},
    {"shadow", "H", "Shadowing: a pause to repeat after each turn; again to end"},
    {"compare", "C", "Compare: this turn, your recording, this turn again"},
    {"fullScreen", "F", "The clip full screen, and back"},
}};

}  // namespace

std::span<const LearnerKeyAction> LearnerKeyActions() {
    return kActions;
}

const LearnerKeyAction* FindLearnerKeyAction(std::string_view id) {
    for (const LearnerKeyAction& action : kActions)
        if (id == action.id) return &action;
    return nullptr;
}

KeyMap EffectiveKeys(const KeyMap& chosen) {
    KeyMap keys;
    for (const LearnerKeyAction& action : kActions) {
        // An entry with an empty key counts as a choice, so a shortcut turned off does not fall
        // back to its default.
        auto it = chosen.find(action.id);
        keys[action.id] = it == chosen.end() ? action.defaultKey : it->second;
    }
    return keys;
}

// With "play" on "K" and "loop" on "L", just "play" is returned, since "L" is the default of
// "loop". Ids outside the table are dropped.
KeyMap ChangedKeys(const KeyMap& effective) {
    KeyMap changed;
    for (const auto& [id, key] : effective)
        if (const LearnerKeyAction* action = FindLearnerKeyAction(id);
            action && key != action->defaultKey)
            changed[id] = key;
    return changed;
}

std::string KeyTakenBy(const KeyMap& keys, std::string_view id, std::string_view key) {
    if (key.empty()) return {};
    for (const auto& [other, otherKey] : keys)
        if (other != id && EqualsNoCase(otherKey, key)) return other;
    return {};
}

}  // namespace orvane
