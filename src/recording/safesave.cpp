/*
 * Saves files through QSaveFile so a target is replaced only when the whole write succeeded.
 * saveFile opens the file, passes the device to a caller's writer, and commits only if the writer
 * returned no message. Every failure comes back as one translated message naming the path.
 */
#include "recording/safesave.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace veltrano {

QString cannotSave(const QString& path, const QString& why) {
    return QCoreApplication::translate("veltrano::SafeSave", "Kan bestand \"%1\" niet opslaan: %2")
        .arg(path, why);
}

QString writeCancelledText() {
    return QCoreApplication::translate("veltrano::SafeSave", "afgebroken");
}

bool writeAll(QIODevice& device, const char* data, qint64 n) {
    qint64 written = 0;
    while (written < n) {
        // write() may take only part of the data; 0 or -1 ends with false.
        const qint64 step = device.write(data + written, n - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

std::optional<QString> saveFile(const QString& path, const FileContent& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotSave(path, file.errorString());
    if (const std::optional<QString> why = write(file)) {
        // Cancelling makes the later destruction discard the temporary and leave the existing file
        // whole.
        file.cancelWriting();
        return cannotSave(path, *why);
    }
    // The target is replaced only here, and this step can still fail.
    if (!file.commit())
        return cannotSave(path, file.errorString());
    return std::nullopt;
}

std::optional<QString> saveBytes(const QString& path, const QByteArray& bytes) {
    return saveFile(path, [&bytes](QIODevice& file) -> std::optional<QString> {
        if (!writeAll(file, bytes.constData(), bytes.size()))
            return file.errorString();
        return std::nullopt;
    });
}

} // namespace veltrano
