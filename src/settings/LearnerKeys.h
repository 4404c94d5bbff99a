// The learner's single-key shortcuts of the lesson: each action, its key by default, and the
// keys the learner chose instead. A key is written as Qt's portable key text ("Space", "Left",
// "A", "[", "Shift+P"); an empty key turns the action's shortcut off.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

struct LearnerKeyAction {
    const char* id;          // stable: the name the learner's choices are kept under
    const char* defaultKey;  // the key when the learner chose none
    const char* what;        // what the key does, in English
};

// Every action, in the order a list of them shows.
std::span<const LearnerKeyAction> LearnerKeyActions();
// The action with this id, or nullptr.
const LearnerKeyAction* FindLearnerKeyAction(std::string_view id);

// id -> key.
using KeyMap = std::map<std::string, std::string>;

// The key of every action: the learner's choice where there is one for a known action (empty:
// off), its default elsewhere. Choices for unknown actions are left out.
KeyMap EffectiveKeys(const KeyMap& chosen);
// The choices that differ from the defaults (what is worth keeping).
KeyMap ChangedKeys(const KeyMap& effective);
// The id of another action of `keys` that has `key` (letter case ignored), or empty when none
// has or when the key is empty (any number of actions may be off).
std::string KeyTakenBy(const KeyMap& keys, std::string_view id, std::string_view key);

}  // namespace orvane
