// Linked into every test program: with VELTRANO_TEST_LANGUAGE=en the program's texts are the
// English ones, so that the same test runs through the window in either language.
#include <QCoreApplication>

#include "analysis/languages.h"

namespace {

void installTestLanguage() {
    const auto language =
        veltrano::languageFromCode(qEnvironmentVariable("VELTRANO_TEST_LANGUAGE"));
    if (language && !veltrano::installTexts(*QCoreApplication::instance(), *language,
                                            QStringLiteral("veltrano"), true))
        qFatal("the texts in %s cannot be loaded", qPrintable(veltrano::languageCode(*language)));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTestLanguage)
