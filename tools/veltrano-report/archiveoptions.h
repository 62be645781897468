#pragma once

#include <QCommandLineOption>

namespace veltrano::report {

// The batch tool's options of the recording archive and of --compare, with their help texts.
struct ArchiveOptions {
    ArchiveOptions();

    const QCommandLineOption archive;
    const QCommandLineOption import;
    const QCommandLineOption list;
    const QCommandLineOption get;
    const QCommandLineOption output;
    const QCommandLineOption reprocess;
    const QCommandLineOption copyTo;
    const QCommandLineOption compare;
    const QCommandLineOption notes;
    const QCommandLineOption addNote;
    const QCommandLineOption noteAt;
    const QCommandLineOption noteUntil;
    const QCommandLineOption noteText;
};

} // namespace veltrano::report
