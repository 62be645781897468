#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace veltrano {

// The languages the program's texts come in. Dutch is the language of the source texts.
enum class Language { Dutch, English };

// What the desktop asks for: Dutch where its list of languages names Dutch before English,
// English otherwise.
Language desktopLanguage();
Language languageOf(const QStringList& uiLanguages);
// "nl" and "en"; nothing for another code.
std::optional<Language> languageFromCode(const QString& code);
QString languageCode(Language language);

// Installs the texts of `catalog` ("veltrano": the libraries and the viewer; "veltrano-report":
// the batch tool's own texts) in `language` and, with `installQt`, Qt's own texts (dialog
// buttons, file dialogs, the command line's messages). Dutch needs no catalog of ours. False
// when a translation could not be loaded.
bool installTexts(QCoreApplication& app, Language language, const QString& catalog,
                  bool installQt = false);

} // namespace veltrano
