// The recording archive: adding the demo image against processing it for its summary, what it
// stores, listing, searching and summarising 10,000 recordings, and opening a recording
// against opening its file.
//   archive import / summary processing            goal: at most 1.5
//   archive stored bytes / raw bytes               goal: at most 8 %
//   archive list, 10,000 recordings                goal: at most 100 ms
//   archive search, 10,000 recordings              goal: at most 50 ms
//   archive summary, 10,000 recordings             goal: at most 1 s
//   archive read and processing / file read and processing (the window's whole open, to the
//   drawn chart, is in bench_mainwindow)              goal: at most 1.2
// On a SQLite file; with VELTRANO_BENCH_POSTGRESQL set to a postgresql:// address (for
// example under pg_virtualenv) on that server too.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <QBuffer>
#include <QCoreApplication>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "interleaved.h"

#include "analysis/processing.h"
#include "archive/archive.h"
#include "archive/imagepacking.h"
#include "archive/recordingfigures.h"
#include "archiverun.h"
#include "demo.h"
#include "options.h"
#include "recording/memoryimage.h"

using namespace veltrano;
using archive::Archive;

namespace {

constexpr int kRecordings = 10'000;
// What a table shows and reads at once: QSqlQueryModel fetches this many rows at first.
constexpr int kFirstScreen = 255;

QTemporaryDir& folder() {
    static QTemporaryDir d;
    return d;
}

const QByteArray& demoFile() {
    static const QByteArray bytes = [] {
        MemoryImage image;
        demoRecording().writeTo(image);
        return image.fileBytes();
    }();
    return bytes;
}

ProcessingSettings settings() {
    return ProcessingSettings::defaults(QLocale::c());
}

std::unique_ptr<Archive> openOrDie(const QString& place) {
    auto opened = Archive::open(place);
    if (!opened)
        qFatal("%s", qPrintable(opened.error));
    return std::move(*opened.value);
}

// The places of the run: a SQLite file, and the server when one is given.
std::vector<std::pair<std::string, QString>> places() {
    std::vector<std::pair<std::string, QString>> p{{"SQLite", QString()}};
    const QString server = qEnvironmentVariable("VELTRANO_BENCH_POSTGRESQL");
    if (!server.isEmpty())
        p.push_back({"PostgreSQL", server});
    return p;
}

// An archive for one benchmark: a SQLite file of its own, or the server's database, which the
// benchmarks share; each leaves there only what it found.
std::unique_ptr<Archive> archiveFor(const QString& server, const QString& name) {
    return openOrDie(server.isEmpty() ? folder().filePath(name + QStringLiteral(".sqlite"))
                                      : server);
}

QString demoHash() {
    return archive::imageHash(reinterpret_cast<const std::uint8_t*>(demoFile().constData()),
                              std::size_t(demoFile().size()));
}

// 10,000 recordings with figures that differ, as a fleet's would: small stand-in images (the
// figures are what the list, the search and the summary read), the settings the batch tool's
// summary asks for, so that nothing is stale.
std::map<QString, std::unique_ptr<Archive>>& fleets() {
    static std::map<QString, std::unique_ptr<Archive>> made;
    return made;
}

Archive& fleet(const QString& server) {
    auto& a = fleets()[server];
    if (a)
        return *a;
    a = archiveFor(server, QStringLiteral("fleet"));
    const auto held = a->recordings();
    for (const archive::RecordingEntry& e : *held.value)
        a->remove(e.hash);
    const auto options =
        report::parseOptions({QStringLiteral("--summary"), QStringLiteral("x")}, QLocale::c());
    archive::RecordingFigures f;
    // As the summary asks for them: the options' limits with the recording's dates (none).
    ProcessingSettings asked = options.options->settings;
    asked.periodStart = asked.periodEnd = QDateTime();
    f.settings = archive::settingsText(asked);
    f.summary.status = QStringLiteral("ok");
    f.summary.ok = true;
    for (int i = 0; i < kRecordings; ++i) {
        archive::Provenance p;
        p.name = QStringLiteral("accu-%1.img").arg(i);
        p.addedBy = QStringLiteral("bench");
        p.addedAt = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC).addSecs(3600LL * i);
        SummaryLine& s = f.summary;
        s.voltageSamples = 100'000 + i;
        s.temperatureSamples = 5'000 + i % 100;
        s.events = i % 37;
        s.eventsByKind = {i % 7, i % 11, i % 5, i % 3};
        s.voltageMean = 12.0 + (i % 100) / 100.0;
        s.voltageMin = 10.5 + (i % 50) / 100.0;
        s.voltageMax = 13.5 + (i % 30) / 100.0;
        s.temperatureMean = 20.0 + i % 10;
        s.recordingSeconds = 86400.0 * (1 + i % 90);
        s.voltage = {3600.0 * (i % 13), 86400.0, 3600.0 * (i % 29)};
        const QByteArray raw = QByteArray("stand-in image ") + QByteArray::number(i);
        if (!a->add(raw, p, {QStringLiteral("accu %1").arg(i % 500), QStringLiteral("hal")}, f))
            qFatal("cannot fill the archive");
    }
    return *a;
}

// The rows of a listing a table shows first, every column read.
void readFirstScreen(Archive& a, const archive::RecordingFilter& filter) {
    auto listing = a.listing(filter, {});
    if (!listing)
        qFatal("%s", qPrintable(listing.error));
    QSqlQuery& q = *listing.value;
    for (int row = 0; row < kFirstScreen && q.next(); ++row)
        for (int c = 0; c < int(archive::ListColumn::ColumnCount); ++c)
            benchmark::DoNotOptimize(q.value(c));
}

void BM_SummaryProcessing(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(archive::processFigures(demoFile(), settings()));
}

// What adding a download costs: its figures, its hash, packing and storing.
void BM_ArchiveImport(benchmark::State& state, QString server) {
    auto a = archiveFor(server, QStringLiteral("import"));
    a->remove(demoHash());
    archive::Provenance p;
    p.name = QStringLiteral("demo.img");
    for (auto _ : state) {
        const auto added = archive::importImage(*a, demoFile(), p, {}, settings());
        state.PauseTiming();
        if (!added || !added.value->isNew || a->remove(added.value->hash))
            state.SkipWithError("the image was not added anew");
        state.ResumeTiming();
    }
}

void BM_ArchiveList(benchmark::State& state, QString server) {
    Archive& a = fleet(server);
    for (auto _ : state)
        readFirstScreen(a, {});
}

void BM_ArchiveSearch(benchmark::State& state, QString server) {
    Archive& a = fleet(server);
    archive::RecordingFilter filter;
    filter.hoursBelowUnder = 20;
    for (auto _ : state)
        readFirstScreen(a, filter);
}

void BM_ArchiveSummary(benchmark::State& state, QString server) {
    Archive& a = fleet(server);
    auto options =
        *report::parseOptions({QStringLiteral("--archive"), a.place(), QStringLiteral("--summary")},
                              QLocale::c())
             .options;
    QByteArray out, messages;
    for (auto _ : state) {
        out.clear();
        QBuffer o(&out), m(&messages);
        o.open(QIODevice::WriteOnly);
        m.open(QIODevice::WriteOnly);
        if (report::runArchive(options, o, m) != 0 || out.count('\n') != kRecordings + 1) {
            static std::string why;
            why = "the summary failed: " + messages.left(300).toStdString();
            state.SkipWithError(why.c_str());
        }
    }
}

// Opening and processing the demo image: from its file, and from the archive.
void BM_FileOpen(benchmark::State& state) {
    const QString path = folder().filePath(QStringLiteral("demo.img"));
    MemoryImage image;
    image.loadFileBytes(demoFile(), path);
    image.save(path);
    ProcessingResult result;
    for (auto _ : state) {
        image.load(path);
        DecoderState decoder;
        processImage(image.data(), settings(), decoder, result);
    }
}

void BM_ArchiveOpen(benchmark::State& state, QString server) {
    auto a = archiveFor(server, QStringLiteral("open"));
    const auto added = a->add(demoFile(), {}, {}, {});
    MemoryImage image;
    ProcessingResult result;
    QByteArray file;
    for (auto _ : state) {
        if (a->image(added.value->hash, file))
            state.SkipWithError("the image did not come back");
        image.loadFileBytes(file, QStringLiteral("demo"));
        DecoderState decoder;
        processImage(image.data(), settings(), decoder, result);
    }
    a->remove(added.value->hash);
}

class ArchiveReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median")
                medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const qsizetype packed =
            archive::packImage(reinterpret_cast<const std::uint8_t*>(demoFile().constData()),
                               std::size_t(demoFile().size()))
                .size();
        std::printf("archive stored bytes, demo image: %lld (%.1f %% of %lld)\n",
                    static_cast<long long>(packed), 100.0 * double(packed) / double(kImageSize),
                    static_cast<long long>(kImageSize));
        for (const auto& [engine, server] : places()) {
            const std::string suffix = "/" + engine;
            const std::string on = engine == "SQLite" ? "" : " (" + engine + ")";
            if (const double* ms = median("BM_ArchiveImport" + suffix))
                if (const double* base = median("BM_SummaryProcessing"))
                    std::printf("archive import, demo image%s: %.1f ms (%.2f x its summary "
                                "processing, %.1f ms)\n",
                                on.c_str(), *ms, *ms / *base, *base);
            for (const char* what : {"List", "Search", "Summary"})
                if (const double* ms = median(std::string("BM_Archive") + what + suffix))
                    std::printf("archive %s, 10,000 recordings%s: %.1f ms\n",
                                QByteArray(what).toLower().constData(), on.c_str(), *ms);
            if (const double* ms = median("BM_ArchiveOpen" + suffix))
                if (const double* base = median("BM_FileOpen"))
                    std::printf("archive read and processing, demo image%s: %.1f ms (%.2f x "
                                "reading its file and processing it, %.1f ms)\n",
                                on.c_str(), *ms, *ms / *base, *base);
        }
    }

private:
    const double* median(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? nullptr : &it->second;
    }
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto ms = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
    };
    ms(benchmark::RegisterBenchmark("BM_SummaryProcessing", BM_SummaryProcessing));
    ms(benchmark::RegisterBenchmark("BM_FileOpen", BM_FileOpen));
    for (const auto& [engine, server] : places()) {
        const std::string suffix = "/" + engine;
        ms(benchmark::RegisterBenchmark(("BM_ArchiveImport" + suffix).c_str(), BM_ArchiveImport,
                                        server));
        ms(benchmark::RegisterBenchmark(("BM_ArchiveList" + suffix).c_str(), BM_ArchiveList,
                                        server));
        ms(benchmark::RegisterBenchmark(("BM_ArchiveSearch" + suffix).c_str(), BM_ArchiveSearch,
                                        server));
        ms(benchmark::RegisterBenchmark(("BM_ArchiveSummary" + suffix).c_str(), BM_ArchiveSummary,
                                        server));
        ms(benchmark::RegisterBenchmark(("BM_ArchiveOpen" + suffix).c_str(), BM_ArchiveOpen,
                                        server));
    }
    ArchiveReporter reporter;
    const int status = bench::runInterleaved(argc, argv, reporter);
    // The connections go while the program object is still there.
    fleets().clear();
    return status;
}
