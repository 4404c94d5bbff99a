// The learner's keys: a dialog listing every single-key shortcut of the lesson, each of which
// can be given another key or turned off. Each row has a key button (a press, then the new key;
// Escape keeps the old one) and an Off button; "Defaults" gives every action its first key back.
// OK refuses a key another action has, and the player's own keys (Tab, Escape, Return, F1 and
// the menus' shortcuts), saying why.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "settings/LearnerKeys.h"

class QLabel;
class QPushButton;

namespace orvane::player {

class KeysDialog : public QDialog {
    Q_OBJECT
  public:
    // keys: every action's key as it is now (EffectiveKeys).
    KeysDialog(const KeyMap& keys, QWidget* parent);
    // The keys as the learner left them (read after OK).
    const KeyMap& Keys() const { return keys_; }

    // The learner's choices kept in the config folder (player.conf, group "shortcuts"), and
    // the application property the lesson's shortcuts follow (platform/qt/QtShortcuts.h).
    static KeyMap Saved();
    static void Save(const KeyMap& keys);
    static void Apply(const KeyMap& keys);
    // The key as shown to the learner (their language's names), "off" when empty.
    static QString Shown(const std::string& key);

    void accept() override;

  private:
    void Show(const std::string& id);
    KeyMap keys_;
    std::map<std::string, QPushButton*> buttons_;
    QLabel* problem_ = nullptr;
};

}  // namespace orvane::player
