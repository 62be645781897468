/*
 * Tests the key checks for number edits, first by calling checkNumberKey and checkDigitsOnlyKey
 * directly on data rows, then by sending real key events, clipboard shortcuts and pastes into the
 * line edits of a WindowFixture. The typing tests set a default locale before building the
 * fixture, enable the group whose edits they use, and then compare the edit's text with the
 * expected result. They also count the messages collected in w.seams.messages. The helper type()
 * turns a compact key string into events, so one data row describes a whole typing session.
 */
#include <tuple>

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <tuple>

#include <QTest>

#include "app/keychecks.h"
#include "chart/navigationbox.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

// These declarations let the enums serve as QTest column types and be read back with QFETCH.
Q_DECLARE_METATYPE(veltrano::KeyVerdict)
Q_DECLARE_METATYPE(veltrano::NumberKeyRule)

namespace {

// Dutch (Netherlands) writes decimals with a comma and English (United States) with a point, so
// setting one of these as the default locale picks the separator that the edits expect.
const QLocale kComma(QLocale::Dutch, QLocale::Netherlands);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// Types into an edit: '^' is the Home key, '\b' backspace, every other character a key
// press carrying that text.
void type(QLineEdit* edit, const QString& keys) {
    for (const QChar c : keys) {
        if (c == '^') {
            QTest::keyClick(edit, Qt::Key_Home);
        } else if (c == '\b') {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            // The key code is 0 and only the text is set, so the edit gets a key event that
            // carries just the character; press and release go through sendEvent and are handled
            // before the call returns.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
    }
}

} // namespace

class TestKeyChecks : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the separator in force, the rule, the current text, the caret position, the
    // key as a Unicode value and the verdict expected.
    void numberKey_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<NumberKeyRule>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<uint>("key");
        QTest::addColumn<KeyVerdict>("verdict");
        const auto Limit = NumberKeyRule::Limit;
        const auto Over = NumberKeyRule::LimitWithEnter;
        const auto Range = NumberKeyRule::Range;
        const auto Accept = KeyVerdict::Accept;
        const auto Discard = KeyVerdict::Discard;
        const auto Message = KeyVerdict::DiscardWithMessage;

        // Every case runs once per separator; with "," the separator key s is 44 and other is '.',
        // and with "." they swap, so "the other mark" is always the mark not in force.
        for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
            const uint s = sep[0].unicode();
            const uint other = sep == "," ? '.' : ',';
            // The prefix makes row names unique across both passes, for example ", digit" and ".
            // digit".
            const auto row = [&sep](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(sep), name);
            };
            row("digit") << sep << Limit << "12" << 2 << uint('7') << Accept;
            row("separator") << sep << Limit << "12" << 2 << s << Accept;
            // With text "1,5" and the caret at 3, the text already holds the separator, so a
            // second one is refused without a message.
            row("second separator") << sep << Limit << "1" + sep + "5" << 3 << s << Discard;
            // The separator is also refused when it would go before an existing one; under Range
            // the text ",5" with the caret at 0 still counts as holding one.
            row("second separator, Range") << sep << Range << sep + "5" << 0 << s << Discard;
            row("the other mark") << sep << Limit << "12" << 2 << other << Discard;
            row("minus into empty") << sep << Limit << "" << 0 << uint('-') << Accept;
            row("minus at start") << sep << Limit << "5" << 0 << uint('-') << Accept;
            // A minus at the start of text that already begins with one is dropped silently, but a
            // minus after a digit gives DiscardWithMessage under Limit and LimitWithEnter and only
            // Discard under Range.
            row("second minus at start, silent")
                << sep << Limit << "-5" << 0 << uint('-') << Discard;
            row("minus after a digit") << sep << Limit << "5" << 1 << uint('-') << Message;
            row("minus after a digit, Overspanning")
                << sep << Over << "5" << 1 << uint('-') << Message;
            row("minus after a digit, Range") << sep << Range << "5" << 1 << uint('-') << Discard;
            row("backspace") << sep << Limit << "-5" << 2 << uint(8) << Accept;
            // Enter is Process only under LimitWithEnter; the other two rules discard it.
            row("Enter") << sep << Limit << "5" << 1 << uint(13) << Discard;
            row("Enter, Range") << sep << Range << "5" << 1 << uint(13) << Discard;
            row("Enter, Overspanning")
                << sep << Over << "5" << 1 << uint(13) << KeyVerdict::Process;
            row("letter") << sep << Over << "5" << 1 << uint('a') << Discard;
            row("blank") << sep << Limit << "5" << 1 << uint(' ') << Discard;
            // Keys that type nothing edit or move: Delete, the clipboard and undo keys.
            row("Delete") << sep << Limit << "5" << 0 << uint(0x7F) << Accept;
            // 0x03 and 0x1A are the control characters that Ctrl+C and Ctrl+Z produce, and both
            // are accepted under either rule tested here.
            row("copy shortcut") << sep << Limit << "5" << 1 << uint(0x03) << Accept;
            row("undo shortcut") << sep << Range << "5" << 1 << uint(0x1A) << Accept;
            row("8-bit letter") << sep << Limit << "5" << 1 << uint(0xE9) << Discard;
            row("Greek letter") << sep << Limit << "5" << 1 << uint(0x3B1) << Discard;
            row("full-width digit") << sep << Range << "5" << 1 << uint(0xFF15) << Discard;
            // This key code is above 0xFFFF, so it does not fit in one QChar; it is refused even
            // into empty text.
            row("character outside the BMP") << sep << Limit << "" << 0 << uint(0x1D7CE) << Discard;
        }
        // On the clock: a date and a time, minus and blanks anywhere, no separator.
        for (const auto& [name, key, verdict] :
             {std::tuple{"clock, digit", uint('7'), Accept},
              std::tuple{"clock, minus mid-date", uint('-'), Accept},
              std::tuple{"clock, colon", uint(':'), Accept},
              std::tuple{"clock, blank", uint(' '), Accept},
              std::tuple{"clock, comma", uint(','), Discard},
              std::tuple{"clock, letter", uint('u'), Discard}})
            QTest::newRow(name) << QStringLiteral(",") << NumberKeyRule::Moment << "18-07" << 5
                                << key << verdict;
        // A separator that is not an 8-bit character can never be typed.
        QTest::newRow("Arabic separator") << QString(QChar(0x66B)) << NumberKeyRule::Limit << "5"
                                          << 1 << uint(0x66B) << KeyVerdict::Discard;
        // A separator outside 8 bits is refused, but digits are still accepted, so the edit stays
        // usable for whole numbers.
        QTest::newRow("Arabic separator, digit") << QString(QChar(0x66B)) << NumberKeyRule::Limit
                                                 << "5" << 1 << uint('3') << KeyVerdict::Accept;
    }

    // Each row is passed to checkNumberKey in the order key, separator, text, caret, rule.
    void numberKey() {
        QFETCH(QString, separator);
        QFETCH(NumberKeyRule, rule);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(uint, key);
        QFETCH(KeyVerdict, verdict);
        QCOMPARE(checkNumberKey(key, separator, text, caret, rule), verdict);
    }

    // Only ASCII digits and control keys such as backspace and Ctrl+C pass; minus, comma, letters
    // and other scripts' digits are refused.
    void digitsOnlyKey_data() {
        QTest::addColumn<uint>("key");
        QTest::addColumn<KeyVerdict>("verdict");
        QTest::newRow("digit") << uint('0') << KeyVerdict::Accept;
        QTest::newRow("backspace") << uint(8) << KeyVerdict::Accept;
        QTest::newRow("copy shortcut") << uint(3) << KeyVerdict::Accept;
        QTest::newRow("minus") << uint('-') << KeyVerdict::Discard;
        QTest::newRow("comma") << uint(',') << KeyVerdict::Discard;
        QTest::newRow("letter") << uint('x') << KeyVerdict::Discard;
        QTest::newRow("Arabic-Indic digit") << uint(0x663) << KeyVerdict::Discard;
    }

    void digitsOnlyKey() {
        QFETCH(uint, key);
        QFETCH(KeyVerdict, verdict);
        QCOMPARE(checkDigitsOnlyKey(key), verdict);
    }

    // Typing into the real edits, with the decimal separator of the locale in force.
    void typing_data() {
        // The keys are typed one after another with type(); messages is how many times the minus
        // message is expected.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("messages");
        // With "-5,5,.", the second comma is refused as a second separator and the point as the
        // other mark, leaving "-5,5".
        QTest::newRow("comma: negative decimal") << kComma << "underTemperatureEdit"
                                                 << ""
                                                 << "-5,5,."
                                                 << "-5,5" << 0;
        QTest::newRow("point: negative decimal") << kPoint << "underTemperatureEdit"
                                                 << ""
                                                 << "-5.5.,"
                                                 << "-5.5" << 0;
        QTest::newRow("comma: Onderspanning takes the comma") << kComma << "underVoltageEdit"
                                                              << ""
                                                              << "11,5"
                                                              << "11,5" << 0;
        QTest::newRow("point: Onderspanning takes the point") << kPoint << "underVoltageEdit"
                                                              << ""
                                                              << "11.5"
                                                              << "11.5" << 0;
        // In the point locale the comma is dropped silently, so "11,5" becomes "115".
        QTest::newRow("point: Onderspanning drops the comma") << kPoint << "underVoltageEdit"
                                                              << ""
                                                              << "11,5"
                                                              << "115" << 0;
        QTest::newRow("point: Overspanning drops the comma") << kPoint << "overVoltageEdit"
                                                             << ""
                                                             << "11,5"
                                                             << "115" << 0;
        // The minus after "5" is refused and gives exactly one message.
        QTest::newRow("minus after a digit") << kComma << "voltageTimeFilterEdit"
                                             << ""
                                             << "5-"
                                             << "5" << 1;
        // Trace: "5", Home, "-" gives "-5"; Home, "-" again is a second minus at the start,
        // dropped silently.
        QTest::newRow("minus moved to the start") << kComma << "temperatureTimeFilterEdit"
                                                  << ""
                                                  << "5^-^-"
                                                  << "-5" << 0;
        // Two backspaces empty "35" before "4,0" is typed.
        QTest::newRow("backspace and retype") << kComma << "overTemperatureEdit"
                                              << "35"
                                              << "\b\b4,0"
                                              << "4,0" << 0;
        // The blank, the letter and the é are each dropped without a message.
        QTest::newRow("letters and blanks") << kPoint << "overVoltageEdit"
                                            << ""
                                            << "1 a2é"
                                            << "12" << 0;
    }

    void typing() {
        QFETCH(QLocale, locale);
        QFETCH(QString, edit);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, messages);
        // The default locale is set before the fixture is built, so the window is created under
        // that locale.
        QLocale::setDefault(locale);
        WindowFixture w;
        // The filter group is enabled so that its edits receive the key events.
        control(w.form, "filterGroup")->setEnabled(true);
        auto* target = w.form.findChild<QLineEdit*>(edit);
        QVERIFY(target);
        target->setText(start);
        type(target, keys);
        QCOMPARE(target->text(), text);
        // QStringList(n, s) holds s repeated n times, so a count of 0 requires an empty message
        // list.
        QCOMPARE(w.seams.messages,
                 QStringList(messages, "Alleen toegestaan aan het begin van een nummer: -"));
    }

    // With the whole text selected the minus is still in it, so it is refused.
    void minusOverSelection() {
        // This test first types over a full selection and then over a selection of one character
        // with the caret at its start.
        WindowFixture w;
        control(w.form, "filterGroup")->setEnabled(true);
        QLineEdit* edit = w.edit("underTemperatureEdit");
        edit->setText("-5");
        edit->selectAll();
        type(edit, "-");
        QCOMPARE(edit->text(), QString("-5"));
        QVERIFY(w.seams.messages.isEmpty());
        edit->setCursorPosition(1);
        edit->setSelection(0, 1); // the caret is the selection's start: position 0
        // The typed digit replaces the selected minus, so "-5" becomes "75".
        type(edit, "7");
        QCOMPARE(edit->text(), QString("75"));
    }

    // The navigation group's edits have their checks too.
    void navigationEdits() {
        // The comma locale makes "." the wrong mark for these edits.
        QLocale::setDefault(kComma);
        WindowFixture w;
        w.form.navigation()->setEnabled(true);
        // From "5-,5,", the minus after the digit and the second comma are refused, leaving "5,5".
        type(w.form.navigation()->fromEdit(), "5-,5,");
        // Home puts the minus at the start; the point is refused in the comma locale and Enter
        // changes nothing, giving "-12".
        type(w.form.navigation()->toEdit(), "^-1.2\r");
        // This edit keeps only digits, so "-1a2,3" becomes "123".
        type(w.form.navigation()->eventNumberEdit(), "-1a2,3");
        QCOMPARE(w.form.navigation()->fromEdit()->text(), QString("5,5"));
        QCOMPARE(w.form.navigation()->toEdit()->text(), QString("-12"));
        QCOMPARE(w.form.navigation()->eventNumberEdit()->text(), QString("123"));
        // None of these refusals, including the minus after a digit in fromEdit, adds a message.
        QVERIFY(w.seams.messages.isEmpty());
    }

    // Keys that type no printable character reach the edit untouched, in every kind of
    // number edit.
    void nonPrintingKeys_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("keys"); // names, see below
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        // The rows cover two filter edits and two navigation edits, each starting from "1234".
        const QStringList edits{"overVoltageEdit", "underTemperatureEdit", "toEdit",
                                "eventNumberEdit"};
        for (const QString& e : edits) {
            const auto row = [&e](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(e), name);
            };
            row("Delete at the start") << e << "Home Delete"
                                       << "234"
                                       << "";
            row("Backspace at the end") << e << "End Backspace"
                                        << "123"
                                        << "";
            row("arrows then Delete") << e << "Home Right Delete"
                                      << "134"
                                      << "";
            row("select all, Delete") << e << "Ctrl+A Delete"
                                      << ""
                                      << "";
            row("cut") << e << "Ctrl+A Ctrl+X"
                       << ""
                       << "1234";
            row("copy") << e << "Home Shift+End Ctrl+C"
                        << "1234"
                        << "1234";
            // Ctrl+Z undoes the Delete and brings back "1234".
            row("undo a Delete") << e << "Home Delete Ctrl+Z"
                                 << "1234"
                                 << "";
        }
    }

    void nonPrintingKeys() {
        QFETCH(QString, edit);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        WindowFixture w;
        control(w.form, "filterGroup")->setEnabled(true);
        w.form.navigation()->setEnabled(true);
        QLineEdit* target = w.edit(qPrintable(edit));
        target->setText("1234");
        // The clipboard is cleared so that a row expecting an empty clipboard is not affected by
        // an earlier row.
        QGuiApplication::clipboard()->clear();
        for (const QString& key : keys.split(' ')) {
            // QKeySequence parses a name such as "Ctrl+A"; its first combination is split into the
            // key and the modifiers for keyClick.
            const QKeySequence seq(key);
            QTest::keyClick(target, Qt::Key(seq[0].key()), seq[0].keyboardModifiers());
        }
        QCOMPARE(target->text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QVERIFY(w.seams.messages.isEmpty());
    }

    // Ctrl+V (and Shift+Insert) paste only what could have been typed there, the selection
    // replaced; anything else is refused whole.
    void paste_data() {
        // Rows state the starting text, an optional selection, the clipboard text and the text
        // expected after pasting.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selectFrom"); // -1: caret at the end, nothing selected
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        const QString over = "overVoltageEdit";
        QTest::newRow("decimals at the end") << over << "12" << -1 << 0 << ",5"
                                             << "12,5";
        // Pasting ",5" into "12,6" would add a second separator, so the whole paste is refused and
        // the text stays unchanged.
        QTest::newRow("second separator") << over << "12,6" << -1 << 0 << ",5"
                                          << "12,6";
        QTest::newRow("over the whole text") << over << "12,6" << 0 << 4 << "-3,5"
                                             << "-3,5";
        // Selecting from 1 with length 1 selects the "2", so pasting "39" gives "1" + "39" + ",6"
        // = "139,6".
        QTest::newRow("over a part") << over << "12,6" << 1 << 1 << "39"
                                     << "139,6";
        QTest::newRow("minus after a digit") << over << "5" << -1 << 0 << "-1"
                                             << "5";
        QTest::newRow("a letter in it") << over << "5" << -1 << 0 << "1a"
                                        << "5";
        QTest::newRow("a line break in it") << over << "5" << -1 << 0 << "1\n2"
                                            << "5";
        QTest::newRow("the other decimal mark") << over << "5" << -1 << 0 << ".5"
                                                << "5";
        // An empty clipboard leaves the text as it was.
        QTest::newRow("nothing") << over << "5" << -1 << 0 << ""
                                 << "5";
        QTest::newRow("range edit") << "fromEdit"
                                    << "" << -1 << 0 << "-2,25"
                                    << "-2,25";
        QTest::newRow("event number") << "eventNumberEdit"
                                      << "1" << -1 << 0 << "23"
                                      << "123";
        // The comma makes "2,3" something that could not be typed into this digits-only edit, so
        // nothing is pasted.
        QTest::newRow("event number, comma") << "eventNumberEdit"
                                             << "1" << -1 << 0 << "2,3"
                                             << "1";
    }

    // Each row runs twice, once with Ctrl+V and once with Shift+Insert, and each pass builds a
    // fresh fixture so the first paste does not change the second pass's start.
    void paste() {
        QFETCH(QString, edit);
        QFETCH(QString, start);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        // All paste rows use the comma as the decimal mark.
        QLocale::setDefault(kComma);
        for (const bool shiftInsert : {false, true}) {
            WindowFixture w;
            control(w.form, "filterGroup")->setEnabled(true);
            w.form.navigation()->setEnabled(true);
            QLineEdit* target = w.edit(qPrintable(edit));
            target->setText(start);
            if (selectFrom >= 0)
                target->setSelection(selectFrom, selectLength);
            QGuiApplication::clipboard()->setText(pasted);
            if (shiftInsert)
                QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            else
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(target->text(), text);
            QVERIFY(w.seams.messages.isEmpty());
        }
    }
};

// QTEST_MAIN supplies main() with an application object, and the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestKeyChecks)
#include "tst_keychecks.moc"
