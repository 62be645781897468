/*
 * Picks the program's language from the desktop's list and installs the matching translators.
 * languageOf walks the list in order and keeps the first tag whose primary code is Dutch or
 * English, else English. installTexts loads our catalog only for English, as the source texts are
 * Dutch, and Qt's catalog only for Dutch.
 */
#include "analysis/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace veltrano {

Language languageOf(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        // Keeps only the primary code before any '-' or '_', so "nl-BE" and "nl_NL" both give
        // "nl"; it is lowercased before matching.
        const QString code = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (auto language = languageFromCode(code.toLower()))
            return *language;
    }
    // Also the answer for an empty list or one naming neither language.
    return Language::English;
}

Language desktopLanguage() {
    return languageOf(QLocale::system().uiLanguages());
}

std::optional<Language> languageFromCode(const QString& code) {
    if (code == QLatin1String("nl"))
        return Language::Dutch;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString languageCode(Language language) {
    return language == Language::Dutch ? QStringLiteral("nl") : QStringLiteral("en");
}

bool installTexts(QCoreApplication& app, Language language, const QString& catalog,
                  bool installQt) {
    bool installed = true;
    if (language == Language::English) {
        // Parented to the app, which then owns it; a translator that fails to load is deleted at
        // once instead.
        auto* own = new QTranslator(&app);
        if (own->load(QStringLiteral(":/i18n/%1_en.qm").arg(catalog)))
            app.installTranslator(own);
        else {
            delete own;
            installed = false;
        }
    }
    // Qt's texts are English at their source.
    if (installQt && language == Language::Dutch) {
        auto* qt = new QTranslator(&app);
        // QTranslator searches the translations directory for qtbase files matching the Dutch
        // locale's names.
        if (qt->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(qt);
        else {
            delete qt;
            installed = false;
        }
    }
    // False if either load failed, though the other translator may still be installed.
    return installed;
}

} // namespace veltrano
