/*
 * Implements the dialog seam with real Qt dialogs. Each method runs a modal dialog and returns the
 * user's answer in the plain form UiSeams declares. The file dialogs start in folder_'s start
 * folder when there is one. The paths they return pass through remember(), which reports them to
 * that DialogFolder. The print methods run Qt's print dialog and preview on the printer the caller
 * owns.
 */
#include "uiseams.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "dialogfolder.h"

namespace veltrano {

void DesktopSeams::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Veltrano"), text);
}

// Cancel is the default button, so only an explicit Yes returns true.
bool DesktopSeams::question(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QStringLiteral("Veltrano"), text,
                                 QMessageBox::Yes | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Yes;
}

// No name filter and no default extension: image files have no fixed name.
QString DesktopSeams::openFileName(QWidget* parent) {
    // A cancel yields an empty string, which is passed to remember as well.
    return remember(
        QFileDialog::getOpenFileName(parent, QString(), folder_ ? folder_->start() : QString()));
}

namespace {
// "png" of "PNG-afbeelding (*.png)".
QString filterSuffix(const QString& filter) {
    // Captures the word after the first "*.": "(*.jpg *.jpeg)" gives "jpg", and "(*)" gives
    // nothing, which leaves no default suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}
} // namespace

// With neither filters nor a name, the static dialog is enough. Otherwise a dialog object is
// needed so that its default suffix can follow the chosen filter.
QString DesktopSeams::saveFileName(QWidget* parent, const SaveRequest& request) {
    const QString folder = folder_ ? folder_->start() : QString();
    if (request.filters.isEmpty() && request.suggestedName.isEmpty())
        return remember(QFileDialog::getSaveFileName(parent, request.title, folder));
    QFileDialog dialog(parent, request.title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(request.filters);
    // The dialog adds the extension before it asks whether to replace a file.
    dialog.setDefaultSuffix(filterSuffix(request.filters.value(0)));
    // The lambda captures the stack dialog by reference, which holds because the connection's
    // context is the dialog and ends with it.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(folder.isEmpty() ? request.suggestedName
                                           : QDir(folder).filePath(request.suggestedName));
    // Here a cancel returns before remember, so folder_ hears nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return remember(dialog.selectedFiles().constFirst());
}

QString DesktopSeams::remember(const QString& path) {
    if (folder_)
        folder_->chosen(path);
    return path;
}

// std::nullopt on cancel tells a cancel apart from an accepted empty note.
std::optional<QString> DesktopSeams::noteText(QWidget* parent, const QString& title,
                                              const QString& text) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setLabelText(
        QCoreApplication::translate("veltrano::DesktopSeams", "Tekst van de notitie:"));
    dialog.setTextValue(text);
    // Named for a screen reader: the dialog's label is not the edit's buddy.
    for (QPlainTextEdit* edit : dialog.findChildren<QPlainTextEdit*>())
        edit->setAccessibleName(
            QCoreApplication::translate("veltrano::DesktopSeams", "Tekst van de notitie"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void DesktopSeams::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

bool DesktopSeams::printDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The preview emits paintRequested whenever it needs the pages drawn, and `paint` draws them each
// time. exec() blocks until the preview closes.
void DesktopSeams::printPreview(QWidget* parent, QPrinter& printer, const PaintPages& paint) {
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, paint);
    preview.exec();
}

} // namespace veltrano
