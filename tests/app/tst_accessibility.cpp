/*
 * Tests what assistive technology gets from the program's windows, by walking Qt's accessible
 * interfaces instead of the widgets. Setup comes first: initTestCase switches accessibility on and
 * sets a Dutch locale, so every expected text below is the Dutch one. The tree helpers feed the
 * naming checks, and `where` turns a node into a readable line for failure messages. The tests for
 * message boxes and print dialogs arm a zero-delay timer before the blocking call. The timer fires
 * inside the dialog's own modal loop, reads the dialog and closes it, which lets the blocking call
 * return.
 */
#include <algorithm>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <qcustomplot.h>

#include "app/configurationwindow.h"
#include "app/donotunplugnotice.h"
#include "app/uiseams.h"
#include "chart/chartview.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// 100 s at 12 V, 400 s over the limit at 13 V, 100 s at 12 V: one event.
ImageBuilder oneEvent() {
    ImageBuilder b;
    b.recording(2, 1).temperature(20).voltage(12.0, 100).voltage(13.0, 400).voltage(12.0, 100);
    // The image is returned by value, so each test that opens it gets its own builder.
    b.done();
    return b;
}

// qFatal aborts the whole test run rather than failing one test, so callers can use the result
// without checking for null.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
    if (!i)
        qFatal("no accessible interface");
    return i;
}

QString accessibleName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

QString accessibleDescription(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}

// Every node under `root` as assistive technology walks it. A list's drop-down belongs to the
// list and is left out.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& nodes) {
    // The combo box itself is added and checked before the early return. Only its pop-up is
    // skipped, because that pop-up has the List role, which needsName would otherwise demand a
    // name for.
    nodes << node;
    if (node->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            collect(child, nodes);
}

// These roles must have names that are unique within a window. needsName adds buttons and bars,
// which may share a caption, as sharedCaptionsAreToldApart shows.
bool isInput(QAccessible::Role role) {
    return role == QAccessible::EditableText || role == QAccessible::ComboBox ||
           role == QAccessible::SpinBox || role == QAccessible::Table;
}

bool needsName(QAccessible::Role role) {
    return isInput(role) || role == QAccessible::Button || role == QAccessible::RadioButton ||
           role == QAccessible::CheckBox || role == QAccessible::ProgressBar ||
           role == QAccessible::List;
}

// For a node with no QObject behind it, the class shows as "-" and the object name is empty; the
// accessible value is appended in quotes.
QString where(QAccessibleInterface* node) {
    QObject* o = node->object();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("-"),
             o ? o->objectName() : QString(), node->text(QAccessible::Value));
}

// The window as built: before a run, after one (the paging buttons carry the unit then), and
// the two other windows.
enum class Window { MainAtStart, MainAfterRun, Configuration, Notice };

} // namespace

// QTest::addColumn<Window> needs the type registered with the meta-type system.
Q_DECLARE_METATYPE(Window)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The expected strings, such as "Volgende minuut", "minuten" and the table headers, are
        // the Dutch texts this locale produces.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        // Activating accessibility makes Qt create and update the interfaces even when no screen
        // reader is attached.
        QAccessible::setActive(true);
    }

    void everyControlHasItsOwnName_data() {
        QTest::addColumn<Window>("window");
        QTest::newRow("main window at start") << Window::MainAtStart;
        QTest::newRow("main window after a run") << Window::MainAfterRun;
        QTest::newRow("configuration window") << Window::Configuration;
        QTest::newRow("notice window") << Window::Notice;
    }

    // Each input, list, picker, button and progress bar has a name, and no two inputs of a
    // window share one. The captions keep their texts: no mnemonic was added to any.
    void everyControlHasItsOwnName() {
        QFETCH(Window, window);
        WindowFixture w;
        // Both extra windows are built for every row; `shown` picks which one is walked,
        // defaulting to the main form.
        ConfigurationWindow configuration;
        DoNotUnplugNotice notice;
        QWidget* shown = &w.form;
        if (window == Window::MainAfterRun) {
            w.open(oneEvent());
            w.process();
            // The bars are stepped after processing so that the run finishes its display and the
            // paging buttons take on the unit, as the next line checks.
            w.bars.step();
            QCOMPARE(w.button("nextPageButton")->text(), QString("Volgende minuut"));
        } else if (window == Window::Configuration) {
            shown = &configuration;
        } else if (window == Window::Notice) {
            shown = &notice;
        }

        QList<QAccessibleInterface*> nodes;
        collect(accessible(shown), nodes);
        // The window itself, the root of the walk, must carry a name.
        QVERIFY(!nodes.first()->text(QAccessible::Name).isEmpty());
        QStringList unnamed;
        // Only the first input with a name is remembered, so each later duplicate is reported
        // against that first one.
        QMap<QString, QString> inputs; // name -> the first input with it
        QStringList shared;
        int checked = 0;
        for (QAccessibleInterface* node : nodes) {
            if (!needsName(node->role()))
                continue;
            ++checked;
            // Names are trimmed, so a name made only of spaces counts as unnamed.
            const QString name = node->text(QAccessible::Name).trimmed();
            if (name.isEmpty())
                unnamed << where(node);
            // An empty name is already reported as unnamed, so it is kept out of the uniqueness
            // check instead of being flagged twice.
            if (!isInput(node->role()) || name.isEmpty())
                continue;
            if (inputs.contains(name))
                shared << name + QStringLiteral(": ") + inputs[name] + QStringLiteral(" and ") +
                              where(node);
            inputs.insert(name, where(node));
        }
        // This stops a walk that found no relevant nodes from passing without checking anything.
        QVERIFY(checked > 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));

        QStringList ampersands;
        // The caption check searches the widget tree rather than the accessible one, so it also
        // covers labels and buttons that are hidden.
        for (const QLabel* label : shown->findChildren<QLabel*>())
            if (label->text().contains('&'))
                ampersands << label->text();
        for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>())
            if (button->text().contains('&'))
                ampersands << button->text();
        QVERIFY2(ampersands.isEmpty(), qPrintable(ampersands.join('\n')));
    }

    void controlsAreNamedAsTheySay_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("labelled"); // a visible label tells its name
        QTest::newRow("Vanaf") << "fromEdit"
                               << "Vanaf" << true;
        QTest::newRow("Tot") << "toEdit"
                             << "Tot" << true;
        QTest::newRow("event number") << "eventNumberEdit"
                                      << "Calamiteit nummer" << false;
        QTest::newRow("start date") << "connectionPicker"
                                    << "Datum aansluiting" << true;
        QTest::newRow("end date") << "disconnectionPicker"
                                  << "Datum loskoppeling" << true;
        QTest::newRow("voltage filter") << "voltageTimeFilterEdit"
                                        << "Tijdfilter spanning" << true;
        QTest::newRow("voltage filter unit") << "voltageTimeFilterUnitList"
                                             << "Tijdfilter spanning eenheid" << false;
        QTest::newRow("temperature filter unit") << "temperatureTimeFilterUnitList"
                                                 << "Tijdfilter temperatuur eenheid" << false;
        QTest::newRow("report") << "reportBox"
                                << "Calamiteiten overzicht" << true;
        QTest::newRow("download bar") << "downloadBar"
                                      << "Voortgang ophalen" << false;
        QTest::newRow("erase bar") << "eraseBar"
                                   << "Voortgang wissen" << false;
        QTest::newRow("processing bar") << "processingBar"
                                        << "Voortgang verwerken" << false;
        QTest::newRow("logo") << "logo"
                              << "Over Veltrano" << false;
    }

    // The names, and the labels tied to what they name, which is how assistive
    // technology on Linux finds a control's label.
    void controlsAreNamedAsTheySay() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(bool, labelled);
        WindowFixture w;
        // The namespace is spelled out because the fetched string `control` hides the function of
        // that name.
        QObject* widget = testing::control(w.form, qPrintable(control));
        QCOMPARE(accessibleName(widget), name);
        const auto labels = accessible(widget)->relations(QAccessible::Label);
        // A row counts as labelled only when a StaticText label relation carries exactly the
        // expected name. Rows marked false must have no such label, so their name has to come from
        // the control's own accessible name.
        const bool byLabel = std::any_of(labels.begin(), labels.end(), [&](const auto& relation) {
            return relation.first->role() == QAccessible::StaticText &&
                   relation.first->text(QAccessible::Name) == name;
        });
        QCOMPARE(byLabel, labelled);
    }

    // A unit list keeps its name when its entry changes; the entry is its value.
    void aListsEntryIsItsValue() {
        WindowFixture w;
        auto* list = control<QComboBox>(w.form, "temperatureTimeFilterUnitList");
        QCOMPARE(accessible(list)->role(), QAccessible::ComboBox);
        // "minuten" is the entry shown at start; index 2 then shows "dagen", while the name stays
        // the same.
        QCOMPARE(accessible(list)->text(QAccessible::Value), QString("minuten"));
        list->setCurrentIndex(2);
        QCOMPARE(accessible(list)->text(QAccessible::Value), QString("dagen"));
        QCOMPARE(accessibleName(list), QString("Tijdfilter temperatuur eenheid"));
        // The drop-down is still there for the screen reader.
        QCOMPARE(accessible(list)->childCount(), 1);
        QCOMPARE(accessible(list)->child(0)->childCount(), 3);
    }

    // Controls that share a caption, and the chart and the report, say what they are for.
    void sharedCaptionsAreToldApart() {
        WindowFixture w;
        // Each pair shares one accessible name. The first must have a non-empty description, and
        // the two descriptions must differ.
        const QList<std::pair<const char*, const char*>> sharing{
            {"previousPageButton", "previousEventButton"},
            {"nextPageButton", "nextEventButton"},
            {"printReportButton", "reportLabel"},
        };
        for (const auto& [one, other] : sharing) {
            QObject* a = control(w.form, one);
            QObject* b = control(w.form, other);
            QCOMPARE(accessibleName(a), accessibleName(b));
            QVERIFY2(!accessibleDescription(a).isEmpty(), one);
            QVERIFY2(accessibleDescription(a) != accessibleDescription(b), one);
        }
        QVERIFY(!accessibleDescription(w.form.chart()->plot()).isEmpty());
        QVERIFY(!accessibleName(w.form.chart()->plot()).isEmpty());
        QVERIFY(!accessibleDescription(w.reportBox()).isEmpty());
    }

    // In the duration table the same interval heads a row (voltage) and a column
    // (temperature); its header cells say which, and every body cell names both.
    void durationTableHeadersSayWhatTheyHead() {
        ConfigurationWindow form;
        QAccessibleTableInterface* table =
            accessible(form.findChild<QTableWidget*>("durationTable"))->tableInterface();
        QVERIFY(table);
        // The interfaces belong to Qt's cache.
        auto cell = [&](int r, int c) { return table->cellAt(r, c); };
        // Row 0 holds the temperature headers and column 0 the voltage headers; cell (0, 1) is the
        // first column header.
        QCOMPARE(cell(0, 1)->text(QAccessible::Name), QString("Temperatuur 30 sec"));
        QCOMPARE(cell(6, 0)->text(QAccessible::Name), QString("Spanning 30 sec"));
        QCOMPARE(cell(3, 0)->text(QAccessible::Name), QString("Spanning 5 sec"));
        QVERIFY(!cell(0, 0)->text(QAccessible::Name).isEmpty());
        // Body cell (2, 1) names both intervals: the voltage interval from its row and the
        // temperature interval from its column.
        QCOMPARE(cell(2, 1)->text(QAccessible::Description),
                 QString("Spanning 1 sec, temperatuur 30 sec"));
        // The visible texts stay as designed.
        QCOMPARE(form.findChild<QTableWidget*>("durationTable")->item(3, 0)->text(),
                 QString("5 sec "));
        const auto headers = cell(2, 1)->tableCellInterface()->columnHeaderCells();
        // Exactly one header is linked to the body cell, and it is the row-0 cell of its column.
        QCOMPARE(headers.size(), qsizetype(1));
        QCOMPARE(headers.first()->text(QAccessible::Name), QString("Temperatuur 30 sec"));
    }

    void messageBoxesHaveTitleAndText_data() {
        QTest::addColumn<bool>("question");
        QTest::newRow("information") << false;
        QTest::newRow("question") << true;
    }

    // The real message boxes: the screen reader gets the title and the whole text.
    void messageBoxesHaveTitleAndText() {
        QFETCH(bool, question);
        // A validation message serves as sample text for both kinds of box.
        const QString text = QStringLiteral("Vanaf waarde moet kleiner zijn dan de tot waarde");
        DesktopSeams seams;
        QWidget parent;
        QString name;
        QStringList texts;
        // The timer fires inside the box's modal loop. Clicking Yes or Ok ends that loop, so the
        // blocking call returns, and for a question it returns true.
        QTimer::singleShot(0, &parent, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            name = accessibleName(box);
            QList<QAccessibleInterface*> nodes;
            collect(accessible(box), nodes);
            // The text is looked for under Name, Value and Description on every node, so the test
            // passes wherever the box exposes it.
            for (QAccessibleInterface* node : nodes)
                for (QAccessible::Text t :
                     {QAccessible::Name, QAccessible::Value, QAccessible::Description})
                    texts << node->text(t);
            box->button(question ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        if (question)
            QVERIFY(seams.question(&parent, text));
        else
            seams.information(&parent, text);
        // The box's accessible name is its title.
        QCOMPARE(name, QString("Veltrano"));
        QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
    }

    void printDialogsHaveATitle_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("print dialog") << false;
        QTest::newRow("print preview") << true;
    }

    // The real print dialogs open modal with a title for the screen reader; cancelled, they
    // print nothing.
    void printDialogsHaveATitle() {
        QFETCH(bool, preview);
        DesktopSeams seams;
        QWidget parent;
        QPrinter printer;
        QString title;
        QString name;
        bool painted = false;
        // The dialog is rejected, so the print dialog reports that it was cancelled.
        QTimer::singleShot(0, &parent, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            title = dialog->windowTitle();
            name = accessibleName(dialog);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        if (preview) {
            seams.printPreview(&parent, printer, [&](QPrinter*) { painted = true; });
            // The preview still calls its paint function even though it was cancelled.
            QVERIFY(painted);
        } else {
            QVERIFY(!seams.printDialog(&parent, printer));
        }
        QVERIFY(!title.isEmpty());
        // The dialog's accessible name must equal its window title.
        QCOMPARE(name, title);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
