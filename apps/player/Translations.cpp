#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace orvane::player {

Translations::Translations() {
    // The player's translations are built into it (qt_add_translations, under :/i18n).
    if (!player_.load(QLocale::system(), "orvane", "_", ":/i18n")) {
        // The sources are English; "%n sentence(s)" only needs English's plural forms.
        (void)plurals_.load("plurals_en", ":/i18n");
        return;
    }
    language_ = player_.language();
    // Qt's "qt" catalogue pulls in qtbase and the other modules' catalogues.
    (void)qt_.load(QLocale(language_), "qt", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void Translations::Install() {
    if (!plurals_.isEmpty()) QCoreApplication::installTranslator(&plurals_);
    if (language_.isEmpty()) return;
    if (!qt_.isEmpty()) QCoreApplication::installTranslator(&qt_);
    QCoreApplication::installTranslator(&player_);
}

QString Translations::Text(const char* context, const char* source) const {
    const QString text = player_.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

}  // namespace orvane::player
