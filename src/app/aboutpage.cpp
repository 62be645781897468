#include "aboutpage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "datapaths.h"

namespace veltrano {

namespace {
// The page in the language the program speaks: the English copy carries "_en" in its name.
QString aboutPageName() {
    //: The about page's language: "en" opens its English copy, anything else the Dutch one.
    if (QCoreApplication::translate("veltrano::AboutPage", "nl") == QLatin1String("en"))
        return QStringLiteral("veltrano-about_en.html");
    return QStringLiteral("veltrano-about.html");
}
} // namespace

AboutPage::AboutPage() = default;
AboutPage::~AboutPage() = default;

QString AboutPage::installedPath() {
    return findDataFile(aboutPageName());
}

QString AboutPage::path() {
    const QString installed = installedPath();
    if (!installed.isEmpty())
        return installed;
    if (!dir_)
        dir_ = std::make_unique<QTemporaryDir>();
    const QString name = aboutPageName();
    const QString copy = dir_->filePath(name);
    if (QFileInfo::exists(copy) || QFile::copy(QStringLiteral(":/veltrano/") + name, copy))
        return copy;
    return QString();
}

} // namespace veltrano
