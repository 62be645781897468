/*
 * Carries out one archive mode of the batch tool. runArchive opens the archive named in the
 * options, or the local one, and hands it to one handler per mode. Results go to out and problems
 * to messages through Output, which records a short write, and each handler returns exit code 0 or
 * 1. Summary and reprocess share computeFigures. It reads images on the calling thread, processes
 * them in parallel batches and stores the figures, using the options' settings with each
 * recording's own dates.
 */
#include "archiverun.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentMap>

#include "analysis/csvwriter.h"
#include "analysis/summary.h"
#include "analysis/wallclock.h"
#include "archive/archive.h"
#include "recording/memoryimage.h"

namespace veltrano::report {

namespace {

using archive::Archive;
using archive::RecordingEntry;
using archive::RecordingFigures;

// The settings of a recording's processing: the options' limits with the recording's dates.
ProcessingSettings settingsFor(const ProcessingSettings& options, const RecordingEntry& e) {
    // Only the period changes; the limits stay as given, so one set of options yields different
    // settings per recording.
    ProcessingSettings s = options;
    s.periodStart = e.provenance.connectedOn;
    s.periodEnd = e.provenance.disconnectedOn;
    return s;
}

// The summary line of any recording without a stored summary; it is a failed line, so summary
// counts it.
SummaryLine notProcessed() {
    return failedSummaryLine(QStringLiteral("Nog niet verwerkt"));
}

// Writes to out are checked and a short one sets failed, which handlers fold into their exit code;
// messages are written unchecked.
struct Output {
    QIODevice& out;
    QIODevice& messages;
    bool failed = false;

    void write(const QByteArray& bytes) {
        if (out.write(bytes) != bytes.size())
            failed = true;
    }
    void say(const QString& text) { messages.write((text + QLatin1Char('\n')).toUtf8()); }
};

// A file that can't be read, has the wrong size or is refused by the archive is reported and
// counted, and the rest still go in. The exit code is 1 when any failed; a short write of the
// result lines does not count here.
int importFiles(Archive& archive, const Options& o, Output& io) {
    int bad = 0;
    for (const QString& path : o.images) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            io.say(QCoreApplication::translate("veltrano::report::ArchiveRun",
                                               "Kan bestand \"%1\" niet openen: %2")
                       .arg(path, file.errorString()));
            ++bad;
            continue;
        }
        const QByteArray raw = file.readAll();
        if (raw.size() != qsizetype(kImageSize)) {
            io.say(
                QCoreApplication::translate("veltrano::report::ArchiveRun",
                                            "\"%1\" is geen beeldbestand: het bevat %2 bytes, een "
                                            "geheugenbeeld is %3 bytes.")
                    .arg(path)
                    .arg(raw.size())
                    .arg(qulonglong(kImageSize)));
            ++bad;
            continue;
        }
        archive::Provenance p;
        p.kind = archive::SourceKind::File;
        p.name = path;
        // A file carries no dates, so the options' period becomes its connection and disconnection
        // dates.
        p.connectedOn = o.settings.periodStart;
        p.disconnectedOn = o.settings.periodEnd;
        p.addedBy = archive::currentUserName();
        const auto added = archive::importImage(archive, raw, p, {}, o.settings);
        if (!added) {
            io.say(QCoreApplication::translate("veltrano::report::ArchiveRun",
                                               "\"%1\" is niet in het archief gezet: %2")
                       .arg(path, added.error));
            ++bad;
            continue;
        }
        // One line per accepted file: nieuw when the archive did not hold it yet, otherwise
        // bestond al, then hash and path, semicolon-separated.
        io.write((added.value->isNew ? QStringLiteral("nieuw;") : QStringLiteral("bestond al;"))
                     .toUtf8() +
                 added.value->hash.toLatin1() + ';' + path.toUtf8() + '\n');
    }
    return bad == 0 ? 0 : 1;
}

// The leading columns of list in the order leading() returns them. They head the CSV and name the
// JSON keys, so both must keep these eight in this order.
const QStringList kListHeadings = {
    QStringLiteral("sha256"),
    QStringLiteral("batterij"),
    QStringLiteral("locatie"),
    QStringLiteral("soort"),
    QStringLiteral("datum aansluiting"),
    QStringLiteral("datum loskoppeling"),
    QStringLiteral("toegevoegd door"),
    QStringLiteral("toegevoegd"),
};

// Fields each followed by the separator: the columns ahead of the summary's.
QByteArray leadingFields(const QStringList& fields, const CsvStyle& style) {
    // Every field, the last one too, gets a separator after it, so a summary row can follow
    // directly. Example: fields a and b with ';' give a;b;.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(buffer, style);
    for (const QString& f : fields) {
        csv.text(f);
        char* p = csv.reserve(1);
        *p++ = style.separator;
        csv.commit(p);
    }
    csv.finish();
    return bytes;
}

// One row per recording: its name, labels and provenance, then the summary's columns with
// the source in the file's column.
int list(Archive& archive, const Options& o, Output& io) {
    const auto entries = archive.recordings();
    if (!entries) {
        io.say(entries.error);
        return 1;
    }
    const auto leading = [](const RecordingEntry& e) {
        return QStringList{e.hash,
                           e.labels.battery,
                           e.labels.site,
                           e.provenance.kind == archive::SourceKind::Download
                               ? QStringLiteral("download")
                               : QStringLiteral("bestand"),
                           e.provenance.connectedOn.toString(Qt::ISODate),
                           e.provenance.disconnectedOn.toString(Qt::ISODate),
                           e.provenance.addedBy,
                           e.provenance.addedAt.toString(Qt::ISODate)};
    };
    // In JSON, each row is the summary's object with the leading fields added under their
    // headings, and an empty field becomes null. In CSV, the leading headings and fields precede
    // the summary's.
    if (o.format == QLatin1String("json")) {
        QJsonArray rows;
        for (const RecordingEntry& e : *entries.value) {
            QJsonObject row =
                summaryObject(e.provenance.name, e.summary ? *e.summary : notProcessed());
            const QStringList fields = leading(e);
            for (qsizetype i = 0; i < fields.size(); ++i)
                row[kListHeadings[i]] = fields[i].isEmpty() ? QJsonValue() : QJsonValue(fields[i]);
            rows.append(row);
        }
        io.write(QJsonDocument(rows).toJson(QJsonDocument::Indented));
        return io.failed ? 1 : 0;
    }
    const CsvStyle style = CsvStyle::of(o.settings.locale);
    const QByteArray summaryHeading = summaryHeader(o.settings.locale);
    // The summary heading is taken to begin with the three-byte UTF-8 byte order mark. It is cut
    // off there, so the mark appears once, at the very start.
    const QByteArray byteOrderMark("\xEF\xBB\xBF");
    io.write(byteOrderMark + leadingFields(kListHeadings, style) +
             summaryHeading.mid(byteOrderMark.size()));
    for (const RecordingEntry& e : *entries.value) {
        const SummaryLine summary = e.summary ? *e.summary : notProcessed();
        io.write(leadingFields(leading(e), style) +
                 summaryRow(e.provenance.name, summary, o.settings.locale));
    }
    return io.failed ? 1 : 0;
}

int getImage(Archive& archive, const Options& o, Output& io) {
    const auto raw = archive.image(o.hash);
    if (!raw) {
        io.say(raw.error);
        return 1;
    }
    // QSaveFile replaces the target only on commit, so a failed open or short write leaves an
    // existing file untouched. Commit is skipped once an earlier step failed.
    QSaveFile file(o.outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(*raw.value) != raw.value->size() ||
        !file.commit()) {
        io.say(QCoreApplication::translate("veltrano::report::ArchiveRun",
                                           "Kan \"%1\" niet schrijven: %2")
                   .arg(o.outputPath, file.errorString()));
        return 1;
    }
    return 0;
}

// Computes the figures of `entries` with the options' settings, `jobs` at a time, and stores
// them. Says what failed; true when everything was stored.
bool computeFigures(Archive& archive, std::vector<RecordingEntry>& entries, const Options& o,
                    Output& io) {
    bool ok = true;
    // At least one image per batch, even when jobs is zero or negative. Example: jobs 4 with 10
    // entries gives batches 0–3, 4–7 and 8–9.
    const std::size_t step = std::size_t(std::max(1, o.jobs));
    for (std::size_t from = 0; from < entries.size(); from += step) {
        const std::size_t to = std::min(entries.size(), from + step);
        // The images come from the database on this thread; the processing runs beside.
        QList<std::pair<QByteArray, ProcessingSettings>> work;
        for (std::size_t i = from; i < to; ++i) {
            const auto raw = archive.image(entries[i].hash);
            if (!raw) {
                io.say(raw.error);
                ok = false;
                // An unreadable image still gets an entry with empty bytes, so work, figures and
                // entries keep matching positions; its result is skipped below.
                work.append({QByteArray(), {}});
                continue;
            }
            work.append({*raw.value, settingsFor(o.settings, entries[i])});
        }
        // Runs processFigures for the whole batch on Qt's global thread pool and waits; results
        // come back in work's order.
        const QList<RecordingFigures> figures = QtConcurrent::blockingMapped(
            work, [](const std::pair<QByteArray, ProcessingSettings>& w) {
                return archive::processFigures(w.first, w.second);
            });
        for (std::size_t i = from; i < to; ++i) {
            if (work[qsizetype(i - from)].first.isEmpty())
                continue;
            const RecordingFigures& f = figures[qsizetype(i - from)];
            // An entry is updated only after its figures are stored, so a failure leaves its old
            // summary and stale flag.
            if (auto error = archive.storeFigures(entries[i].hash, f)) {
                io.say(*error);
                ok = false;
                continue;
            }
            entries[i].summary = f.summary;
            entries[i].stale = false;
        }
    }
    return ok;
}

int copyTo(Archive& archive, const Options& o, Output& io) {
    auto target = Archive::open(o.copyTarget);
    if (!target) {
        io.say(target.error);
        return 1;
    }
    const auto copied = archive.copyTo(**target.value);
    if (!copied) {
        io.say(copied.error);
        return 1;
    }
    io.write(QByteArray::number(*copied.value) + " nieuw\n");
    return io.failed ? 1 : 0;
}

int reprocess(Archive& archive, const Options& o, Output& io) {
    // Every recording is recomputed, current or not, unlike in summary.
    auto entries = archive.recordings();
    if (!entries) {
        io.say(entries.error);
        return 1;
    }
    return computeFigures(archive, *entries.value, o, io) ? 0 : 1;
}

// The summary from the stored figures; figures of another version or other settings are
// computed first.
int summary(Archive& archive, const Options& o, Output& io) {
    auto entries = archive.recordings();
    if (!entries) {
        io.say(entries.error);
        return 1;
    }
    std::vector<RecordingEntry> due;
    std::vector<std::size_t> dueAt;
    for (std::size_t i = 0; i < entries.value->size(); ++i) {
        const RecordingEntry& e = (*entries.value)[i];
        // Due when marked stale, when it has no summary, or when its figures were made with other
        // settings text than this run would use. Since the settings carry each recording's dates,
        // the comparison is per recording.
        if (e.stale || !e.summary ||
            e.figureSettings != archive::settingsText(settingsFor(o.settings, e))) {
            due.push_back(e);
            dueAt.push_back(i);
        }
    }
    bool ok = computeFigures(archive, due, o, io);
    // due holds copies, so the updated entries are written back at the positions kept in dueAt.
    for (std::size_t k = 0; k < due.size(); ++k)
        (*entries.value)[dueAt[k]] = due[k];
    io.write(summaryHeader(o.settings.locale));
    int failedLines = 0;
    for (const RecordingEntry& e : *entries.value) {
        const SummaryLine line = e.summary ? *e.summary : notProcessed();
        failedLines += line.ok ? 0 : 1;
        io.write(summaryRow(e.provenance.name, line, o.settings.locale));
    }
    // Exit code 1 when figures failed to compute or store, a line failed, or the output was short.
    return ok && failedLines == 0 && !io.failed ? 0 : 1;
}

// A moment of a recording on the clock of its connection date, and back.
QString noteClock(const RecordingEntry& e, double seconds) {
    // When clockTimeAt gives no time, the field is left empty.
    const auto t = clockTimeAt(e.provenance.connectedOn, seconds);
    // As the exports write a clock time: the wall clock, without its offset.
    return t ? t->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

int listNotes(Archive& archive, const Options& o, Output& io) {
    // The recording is looked up first, as its connection date is the clock the note times are
    // shown on.
    const auto entry = archive.recording(o.hash);
    if (!entry) {
        io.say(entry.error);
        return 1;
    }
    const auto notes = archive.notes(o.hash);
    if (!notes) {
        io.say(notes.error);
        return 1;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(buffer, CsvStyle::of(o.settings.locale));
    csv.byteOrderMark();
    csv.textRow({QStringLiteral("begin"), QStringLiteral("eind"), QStringLiteral("tekst"),
                 QStringLiteral("auteur"), QStringLiteral("geschreven")});
    // A note without an end gets an empty end field.
    for (const archive::Note& n : *notes.value)
        csv.textRow({noteClock(*entry.value, n.beginSeconds),
                     n.endSeconds ? noteClock(*entry.value, *n.endSeconds) : QString(), n.text,
                     n.author, n.writtenAt.toString(Qt::ISODate)});
    csv.finish();
    io.write(bytes);
    return io.failed ? 1 : 0;
}

int addNote(Archive& archive, const Options& o, Output& io) {
    const auto entry = archive.recording(o.hash);
    if (!entry) {
        io.say(entry.error);
        return 1;
    }
    const QDateTime& start = entry.value->provenance.connectedOn;
    // Note times are stored as seconds from the connection date, so a recording without one can't
    // take a note.
    if (!start.isValid()) {
        io.say(QCoreApplication::translate(
                   "veltrano::report::ArchiveRun",
                   "Opname %1 heeft geen datum aansluiting; een notitie heeft daar "
                   "haar tijd van.")
                   .arg(o.hash));
        return 1;
    }
    // The moments as the recording's clock showed them.
    const auto secondsOf = [&start](const QDateTime& t) {
        // The given date and time are read as a clock time in the connection date's zone, not
        // their own, and then measured from the connection. Example: a connection at midnight and
        // --at 03:15 the same day give 11700 s. A moment before the connection gives a negative
        // number.
        return double(start.msecsTo(QDateTime(t.date(), t.time(), start.timeZone()))) / 1000.0;
    };
    archive::Note note;
    note.beginSeconds = secondsOf(o.noteAt);
    // An invalid --until leaves the note as a single moment with no end.
    if (o.noteUntil.isValid())
        note.endSeconds = secondsOf(o.noteUntil);
    note.text = o.noteText;
    const auto added = archive.addNote(o.hash, note);
    if (!added) {
        io.say(added.error);
        return 1;
    }
    return 0;
}

} // namespace

int runArchive(const Options& o, QIODevice& out, QIODevice& messages) {
    Output io{out, messages};
    const QString place = o.archive.isEmpty() ? Archive::localPlace() : o.archive;
    auto opened = Archive::open(place);
    if (!opened) {
        io.say(opened.error);
        return 1;
    }
    Archive& archive = **opened.value;
    switch (o.mode) {
    case Mode::Import:
        return importFiles(archive, o, io);
    case Mode::List:
        return list(archive, o, io);
    case Mode::Get:
        return getImage(archive, o, io);
    case Mode::Reprocess:
        return reprocess(archive, o, io);
    case Mode::CopyTo:
        return copyTo(archive, o, io);
    case Mode::Notes:
        return listNotes(archive, o, io);
    case Mode::AddNote:
        return addNote(archive, o, io);
    // Any mode not listed above runs the summary.
    default:
        return summary(archive, o, io);
    }
}

} // namespace veltrano::report
