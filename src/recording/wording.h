#pragma once

#include <QCoreApplication>
#include <QString>

namespace veltrano {

// Whom a message is worded for. The user reads it in the program's language; a file (the
// summary's status column, a status the archive stores) keeps the Dutch it has always held.
enum class Wording { User, File };

// `source`, marked with QT_TRANSLATE_NOOP in `context`, as `wording` asks.
inline QString worded(Wording wording, const char* context, const char* source) {
    return wording == Wording::User ? QCoreApplication::translate(context, source)
                                    : QString::fromUtf8(source);
}

} // namespace veltrano
