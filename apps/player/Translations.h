// The player in the learner's language: its own words and Qt's (dialogs, buttons, key names),
// in the first of the system's languages (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) that the
// player is translated into; English when there is none. Qt's words come from Qt's own
// translations (Debian: qt6-translations-l10n), in the same language as the player's, or not at
// all.
#pragma once

#include <QString>
#include <QTranslator>

namespace orvane::player {

class Translations {
  public:
    // Loads the translations; needs no application object, so that the command line can be
    // answered in the learner's language before there is one.
    Translations();
    // Makes them the application's (QCoreApplication must exist); this object must outlive it.
    void Install();
    // A text of the player in the learner's language (the source when it has no translation).
    QString Text(const char* context, const char* source) const;
    // The language loaded ("fr", "de"), empty for English.
    QString Language() const { return language_; }

  private:
    // plurals_: English's own plural forms ("1 sentence", "2 sentences"), used when the player
    // has no translation into the learner's language.
    QTranslator player_, qt_, plurals_;
    QString language_;
};

}  // namespace orvane::player
