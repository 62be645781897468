/*
 * Reads the user's remembered choices from a QSettings store and writes them back, checking each
 * stored value and keeping its start value when the check fails. readChoices() passes each key
 * through a parser that returns nothing for an unusable value. Reader counts the usable and
 * unusable values, so a store that held only unusable data can be told apart from an empty one.
 * UserSettings::attach() comes first: it reads the store once, puts the choices into the main and
 * configuration windows, and hooks store() to closing, to a run starting and to a language choice.
 * store() then gathers current() from the windows and writes every key. programLanguage() and
 * archivePlace() read a single key directly, so they work before the windows exist.
 */
#include "usersettings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

#include "archive/archive.h"
#include "chart/chartview.h"
#include "configurationwindow.h"
#include "keychecks.h"
#include "mainwindow.h"
#include "recording/timeunits.h"

namespace veltrano {

namespace {

// The groups and keys of the store.
constexpr char kVoltageTimeFilterUnit[] = "Filters/voltageTimeFilterUnit";
constexpr char kTemperatureTimeFilterUnit[] = "Filters/temperatureTimeFilterUnit";
constexpr char kTimeUnit[] = "MainWindow/timeUnit";
constexpr char kGeometry[] = "MainWindow/geometry";
constexpr char kMaximised[] = "MainWindow/maximised";
constexpr char kClockTime[] = "MainWindow/clockTime";
constexpr char kFolder[] = "Dialogs/folder";
constexpr char kVoltageInterval[] = "Configuration/voltageInterval";
constexpr char kTemperatureInterval[] = "Configuration/temperatureInterval";
constexpr char kKeepDownloads[] = "Archive/keepDownloads";
constexpr char kArchivePlace[] = "Archive/place";
constexpr char kLanguage[] = "Program/language";

// What an edit holds at most (QLineEdit's default maximum length).
constexpr qsizetype kEditMaxLength = 32767;

// Keeps the stored text only when it is a string no longer than an edit can hold and checkPaste
// accepts it with the locale's separator and the given rule. Anything else is unusable, including
// a limit stored as a number rather than as text.
std::optional<QString> limitText(const QVariant& v, const QString& separator, NumberKeyRule rule) {
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = v.toString();
    if (text.size() > kEditMaxLength || !checkPaste(text, separator, QString(), 0, 0, rule))
        return std::nullopt;
    return text;
}

// Accepts an index stored as text or as any integer type, and keeps it only within 0..count-1. For
// example, with count 5, "3" gives 3, while "5", "-1" or "x" give nothing. A double or a bool is
// refused by its type, even where it would convert.
std::optional<int> listIndex(const QVariant& v, std::size_t count) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        break;
    default:
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong index = v.toLongLong(&ok);
    if (!ok || index < 0 || index >= qlonglong(count))
        return std::nullopt;
    return int(index);
}

// Accepts a real bool, or exactly the texts "true" and "false" from a store that hands values back
// as text. "1", "yes" or "True" are unusable.
std::optional<bool> flag(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString &&
        (v.toString() == QLatin1String("true") || v.toString() == QLatin1String("false")))
        return v.toString() == QLatin1String("true");
    return std::nullopt;
}

// An empty path is usable and means that no folder has been chosen. Any other path must be
// absolute and name an existing folder. It comes back cleaned, so "/data/../logs/" is returned as
// "/logs".
std::optional<QString> existingFolder(const QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString path = v.toString();
    if (path.isEmpty()) // none chosen yet
        return path;
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isDir())
        return std::nullopt;
    return QDir::cleanPath(path);
}

// A stored rectangle may hold any coordinates, so its sizes are worked out in 64 bits.
std::optional<QRect> onScreen(const QVariant& v) {
    if (v.typeId() != QMetaType::QRect)
        return std::nullopt;
    const QRect r = v.toRect();
    // The edges are inclusive, as QRect's right() and bottom() are. A rectangle whose right lies
    // left of its left, or whose bottom lies above its top, has no area and is refused.
    const qint64 left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    if (right < left || bottom < top)
        return std::nullopt;
    const QScreen* best = nullptr;
    qint64 bestArea = 0;
    // Picks the screen whose free area shares the most pixels with the rectangle. w and h are the
    // overlap's extent minus one, so w >= 0 means at least one shared column. On a tie the earlier
    // screen stays.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect free = screen->availableGeometry();
        const qint64 w =
            std::min<qint64>(right, free.right()) - std::max<qint64>(left, free.left());
        const qint64 h =
            std::min<qint64>(bottom, free.bottom()) - std::max<qint64>(top, free.top());
        if (w >= 0 && h >= 0 && (w + 1) * (h + 1) > bestArea) {
            best = screen;
            bestArea = (w + 1) * (h + 1);
        }
    }
    if (!best)
        return std::nullopt;
    // Example: a stored rectangle from (-100, 50) to (1099, 849), on one screen with free area (0,
    // 0) to (1919, 1039), keeps its 1200 by 800 size. x is clamped into 0..720, so the result is
    // (0, 50, 1200, 800).
    const QRect free = best->availableGeometry();
    // Width and height are cut to the free area first, so each clamp's upper bound (free right -
    // width + 1) is never below its lower bound.
    const int width = int(std::min<qint64>(right - left + 1, free.width()));
    const int height = int(std::min<qint64>(bottom - top + 1, free.height()));
    const int x = int(std::clamp<qint64>(left, free.left(), qint64(free.right()) - width + 1));
    const int y = int(std::clamp<qint64>(top, free.top(), qint64(free.bottom()) - height + 1));
    return QRect(x, y, width, height);
}

// A stored language; nothing when the value is not one.
std::optional<std::optional<Language>> chosenLanguage(const QVariant& v) {
    // The outer optional is empty for an unusable value. A usable value always holds a language,
    // so reading it sets that language; only an absent key leaves the default of no choice.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    if (auto language = languageFromCode(v.toString()))
        return std::optional<Language>(*language);
    return std::nullopt;
}

// Takes the usable values of a store and counts what it held.
class Reader {
public:
    // Holds references to the store and to the result, so both must outlive the Reader.
    Reader(QSettings& store, StoredChoices& out) : store_(store), out_(out) {}

    // A missing key counts as neither usable nor unusable and leaves the target at its start
    // value. A present key goes to parse: a value is written into the target and counted usable,
    // and an empty result is counted unusable.
    template <class T, class Parse> void read(const char* key, T& target, Parse parse) {
        if (!store_.contains(key))
            return;
        if (auto value = parse(store_.value(key))) {
            target = *value;
            ++out_.usable;
        } else {
            ++out_.unusable;
        }
    }

private:
    QSettings& store_;
    StoredChoices& out_;
};

} // namespace

// Translated in the same context that tr() uses inside UserSettings.
QString restoreDefaultsCaption() {
    return QCoreApplication::translate("veltrano::UserSettings", "Standaardwaarden herstellen");
}

StoredChoices readChoices(QSettings& store, const QLocale& locale) {
    StoredChoices out;
    RememberedChoices& c = out.choices;
    // Starts from this locale's defaults, so every key that is missing or unusable keeps them.
    c.filters = ProcessingSettings::defaults(locale);
    Reader in(store, out);
    // The separator of the same locale that chose the defaults, so a stored limit is judged as the
    // edit would judge text in this locale.
    const QString separator = locale.decimalPoint();
    // The key checks of the limits, which Enter in over-voltage does not change.
    for (const FilterFieldInfo& f : kFilterFields)
        in.read(f.settingsKey, c.filters.filterText(f.field),
                [&](const QVariant& v) { return limitText(v, separator, NumberKeyRule::Limit); });
    // Builds a parser bound to one list's length, so each index key is checked against its own
    // list.
    const auto index = [](std::size_t count) {
        return [count](const QVariant& v) { return listIndex(v, count); };
    };
    in.read(kVoltageTimeFilterUnit, c.filters.voltageTimeFilterUnit, index(kFilterUnits.size()));
    in.read(kTemperatureTimeFilterUnit, c.filters.temperatureTimeFilterUnit,
            index(kFilterUnits.size()));
    in.read(kTimeUnit, c.filters.timeUnit, index(kTimeUnits.size()));
    in.read(kGeometry, c.normalGeometry, onScreen);
    in.read(kMaximised, c.maximised, flag);
    in.read(kClockTime, c.clockTime, flag);
    in.read(kFolder, c.folder, existingFolder);
    in.read(kVoltageInterval, c.voltageInterval, index(kVoltageIntervals.size()));
    in.read(kTemperatureInterval, c.temperatureInterval, index(kTemperatureIntervals.size()));
    in.read(kKeepDownloads, c.keepDownloads, flag);
    // Any text is usable here, trimmed. An empty result means the user's own archive, as
    // archivePlace() also decides.
    in.read(kArchivePlace, c.archivePlace, [](const QVariant& v) -> std::optional<QString> {
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        return v.toString().trimmed();
    });
    in.read(kLanguage, c.language, chosenLanguage);

    const QFileInfo file(store.fileName());
    // A store holds something when it reports an error, has any key, or has a file that exists but
    // is not an empty regular file; a folder in its place counts. A missing or empty file means a
    // first start, which gives no message.
    const bool holdsSomething = store.status() != QSettings::NoError ||
                                !store.allKeys().isEmpty() ||
                                (file.exists() && !(file.isFile() && file.size() == 0));
    // Example: a file holding only the time unit, set to 99, gives usable 0 and unusable 1.
    // nothingUsable is then true, and attach() arranges for the store to be replaced on the next
    // write.
    out.nothingUsable = holdsSomething && out.usable == 0;
    return out;
}

// Writes every key, even one equal to its start value, so a later read finds each of them.
void writeChoices(QSettings& store, const RememberedChoices& c) {
    for (const FilterFieldInfo& f : kFilterFields)
        store.setValue(f.settingsKey, c.filters.filterText(f.field));
    store.setValue(kVoltageTimeFilterUnit, c.filters.voltageTimeFilterUnit);
    store.setValue(kTemperatureTimeFilterUnit, c.filters.temperatureTimeFilterUnit);
    store.setValue(kTimeUnit, c.filters.timeUnit);
    store.setValue(kGeometry, c.normalGeometry);
    store.setValue(kMaximised, c.maximised);
    store.setValue(kClockTime, c.clockTime);
    store.setValue(kFolder, c.folder);
    store.setValue(kVoltageInterval, c.voltageInterval);
    store.setValue(kTemperatureInterval, c.temperatureInterval);
    store.setValue(kKeepDownloads, c.keepDownloads);
    store.setValue(kArchivePlace, c.archivePlace);
    // Removing the key, rather than writing an empty code, leaves programLanguage() to fall back
    // to the desktop's language.
    if (c.language)
        store.setValue(kLanguage, languageCode(*c.language));
    else
        store.remove(kLanguage);
}

// Reads the language key alone, so it can run before readChoices() and before the windows exist.
// An absent or unknown code also gives the desktop's language.
Language programLanguage(QSettings& store) {
    const auto chosen = chosenLanguage(store.value(kLanguage));
    return chosen ? **chosen : desktopLanguage();
}

void showMainWindow(QWidget& window, const RememberedChoices& c) {
    // Sized to the screen also where no window manager maximises it.
    window.setGeometry(c.normalGeometry.isEmpty() ? window.screen()->availableGeometry()
                                                  : c.normalGeometry);
    if (c.maximised)
        window.showMaximized();
    else
        window.show();
}

std::unique_ptr<QSettings> UserSettings::userStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Veltrano"), QStringLiteral("Veltrano"));
}

UserSettings::UserSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {}

UserSettings::~UserSettings() = default;

// Must run once, before store() or current() can see the windows. The window pointers are
// QPointers, so a window deleted later is skipped.
void UserSettings::attach(MainWindow& main, ConfigurationWindow& configuration) {
    main_ = &main;
    configuration_ = &configuration;
    stored_ = readChoices(*store_, QLocale());
    // Only a store whose content was all unusable is cleared, and only on the first write.
    rewrite_ = stored_.nothingUsable;
    const RememberedChoices& c = stored_.choices;
    main.showSettings(c.filters);
    configuration.chooseIntervals(c.voltageInterval, c.temperatureInterval);
    folder_.setPath(c.folder);
    main.setKeepDownloads(c.keepDownloads);
    main.chart()->clockTimeCheckBox()->setChecked(c.clockTime);

    QWidget* group = main.filterGroup();
    // The action is a child of the filter group, which owns it. ActionsContextMenu makes the
    // group's right-click menu list the group's actions.
    auto* reset = new QAction(restoreDefaultsCaption(), group);
    group->addAction(reset);
    group->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(reset, &QAction::triggered, this, &UserSettings::restoreDefaults);
    // No window reports the language in current(), so the choice goes into stored_ and is written
    // at once.
    connect(&main, &MainWindow::languageChosen, this, [this](Language language) {
        stored_.choices.language = language;
        store();
    });
    connect(&main, &MainWindow::closed, this, &UserSettings::store);
    connect(&main, &MainWindow::runStarting, this, &UserSettings::store);
}

RememberedChoices UserSettings::current() const {
    // Starts from what attach() read, so the archive place and the language, which no window
    // holds, are written back unchanged. The fields of a window that no longer exists also keep
    // those values.
    RememberedChoices c = stored_.choices;
    if (main_) {
        c.filters = main_->readSettings();
        c.normalGeometry = main_->normalGeometry();
        c.maximised = main_->isMaximized();
        c.keepDownloads = main_->keepsDownloads();
        c.clockTime = main_->chart()->clockTimeCheckBox()->isChecked();
    }
    if (configuration_) {
        c.voltageInterval = configuration_->voltageInterval();
        c.temperatureInterval = configuration_->temperatureInterval();
    }
    c.folder = folder_.path();
    return c;
}

void UserSettings::store() {
    // std::exchange makes the clearing happen on the first store() only. Later writes overwrite
    // the keys in place.
    if (std::exchange(rewrite_, false))
        store_->clear();
    writeChoices(*store_, current());
    // sync() writes the changes to permanent storage now rather than at some later time.
    store_->sync();
}

void UserSettings::restoreDefaults() {
    // Only the windows change. The store keeps the old values until the next store() writes
    // current().
    if (main_)
        main_->showSettings(ProcessingSettings::defaults());
    if (configuration_) {
        configuration_->chooseIntervals(kInitialVoltageListIndex, kInitialTemperatureListIndex);
    }
}

QString UserSettings::archivePlace() const {
    // Wanted before attach() reads the rest: the archive is there before the windows.
    const QVariant stored = store_->value(kArchivePlace);
    const QString place =
        stored.typeId() == QMetaType::QString ? stored.toString().trimmed() : QString();
    return place.isEmpty() ? archive::Archive::localPlace() : place;
}

QString UserSettings::unusableMessage() const {
    // %1 is the store's file name, with the platform's own path separators.
    return tr("Geen van de onthouden instellingen kon worden gebruikt; Veltrano "
              "begint met de standaardwaarden.\nInstellingenbestand: %1")
        .arg(QDir::toNativeSeparators(store_->fileName()));
}

} // namespace veltrano
