/*
 * Holds the pure checks, checkNumberKey and checkPaste, and a NumberKeyFilter that applies them.
 * attach() stores the rule as a dynamic property on the QLineEdit and installs the filter.
 * eventFilter reads the property back on every key press and maps the verdict to eating or passing
 * the event. Edits without the property are left alone.
 */
#include "keychecks.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "uiseams.h"

namespace veltrano {

namespace {

constexpr char kRuleProperty[] = "veltranoNumberKeyRule";

// Returns 0 for "no separator"; "," gives 0x2C, and a two-character or non-Latin-1 separator gives
// 0, so no key matches it.
char32_t separatorCode(const QString& separator) {
    // Only a single 8-bit character can be in the accepted set.
    if (separator.size() != 1 || separator.at(0).unicode() > 255)
        return 0;
    return separator.at(0).unicode();
}

// Callers pass only '-' or a separator of 255 or below, which fits the char16_t cast.
bool textContains(const QString& text, char32_t key) {
    return text.contains(QChar(char16_t(key)));
}

} // namespace

QString misplacedMinusMessage() {
    return QCoreApplication::translate("veltrano::NumberKeyFilter",
                                       "Alleen toegestaan aan het begin van een nummer: -");
}

// The order matters. Enter (13) is tested before the control range, or it would pass as a control
// character.
KeyVerdict checkNumberKey(char32_t key, const QString& decimalSeparator, const QString& text,
                          int caret, NumberKeyRule rule) {
    if (rule == NumberKeyRule::DigitsOnly)
        return checkDigitsOnlyKey(key);
    if (key == kEnter)
        return rule == NumberKeyRule::LimitWithEnter ? KeyVerdict::Process : KeyVerdict::Discard;
    if (key < 0x20 || key == 0x7F)
        return KeyVerdict::Accept;
    if (rule == NumberKeyRule::Moment)
        return (key >= '0' && key <= '9') || key == '-' || key == ':' || key == ' '
                   ? KeyVerdict::Accept
                   : KeyVerdict::Discard;
    const char32_t separator = separatorCode(decimalSeparator);
    const bool isSeparator = separator != 0 && key == separator;
    const bool allowed = key == '-' || (key >= '0' && key <= '9') || isSeparator;
    if (!allowed)
        return KeyVerdict::Discard;
    // The duplicate test comes first. With "-5" in the edit, a second '-' at caret 0 is dropped
    // silently, even under Limit.
    if ((isSeparator || key == '-') && textContains(text, key))
        return KeyVerdict::Discard;
    // Example: text "12", caret 2, '-': Limit gives DiscardWithMessage, and Range gives Discard.
    if (key == '-' && caret != 0)
        return rule == NumberKeyRule::Range ? KeyVerdict::Discard : KeyVerdict::DiscardWithMessage;
    return KeyVerdict::Accept;
}

KeyVerdict checkDigitsOnlyKey(char32_t key) {
    if ((key >= '0' && key <= '9') || key < 0x20 || key == 0x7F)
        return KeyVerdict::Accept;
    return KeyVerdict::Discard;
}

// `text` is a copy that grows as each character passes, so the once-only rules see the earlier
// pasted characters. Pasting "-3" at caret 2 of "12" fails on the '-'.
bool checkPaste(const QString& pasted, const QString& decimalSeparator, QString text,
                int selectionStart, int selectionLength, NumberKeyRule rule) {
    text.remove(selectionStart, selectionLength);
    int caret = selectionStart;
    for (const char32_t c : pasted.toUcs4()) {
        // Line breaks, tabs and other control characters are never part of a number.
        if (c < 0x20 || c == 0x7F ||
            checkNumberKey(c, decimalSeparator, text, caret, rule) != KeyVerdict::Accept)
            return false;
        const QString typed = QString::fromUcs4(&c, 1);
        text.insert(caret, typed);
        caret += int(typed.size());
    }
    return true;
}

NumberKeyFilter::NumberKeyFilter(UiSeams* seams, QObject* parent)
    : QObject(parent), seams_(seams) {}

void NumberKeyFilter::attach(QLineEdit* edit, NumberKeyRule rule) {
    edit->setProperty(kRuleProperty, int(rule));
    // With input methods off, composed characters arrive as key presses that the filter can see.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Dropped text would pass no check; a dropped file goes on to the window.
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
}

void NumberKeyFilter::attachDigitsOnly(QLineEdit* edit) {
    attach(edit, NumberKeyRule::DigitsOnly);
}

// Returning true eats the event; false lets the edit handle it.
bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QVariant ruleValue = watched->property(kRuleProperty);
    // Disabled edits take no keys anyway, so they are let through unchecked.
    if (!edit || !ruleValue.isValid() || !edit->isEnabled())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto rule = NumberKeyRule(ruleValue.toInt());
    // The system locale's separator is read on each press, so a changed locale takes effect at
    // once.
    const QString separator = QLocale().decimalPoint();

    if (key->matches(QKeySequence::Paste)) {
        // A selection is replaced from its start; without one, the paste goes in at the cursor.
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int length = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
        const QString pasted = QGuiApplication::clipboard()->text();
        // Accepted, the edit pastes it itself; refused, nothing of it goes in.
        return !checkPaste(pasted, separator, edit->text(), start, length, rule);
    }

    // A shortcut (Ctrl+A, Ctrl+C, Ctrl+Z ...) types nothing, whatever text it carries.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;

    // The character the key press would put into the edit, if any.
    char32_t ch = 0;
    switch (key->key()) {
    case Qt::Key_Backspace:
        ch = kBackspace;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ch = kEnter;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // focus navigation, not a character
    default: {
        const QList<uint> ucs4 = key->text().toUcs4();
        // Keys with no text, such as arrows, Home and End, pass untouched.
        if (ucs4.isEmpty())
            return false;
        ch = ucs4.first();
    }
    }

    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const KeyVerdict verdict = checkNumberKey(ch, separator, edit->text(), caret, rule);
    switch (verdict) {
    case KeyVerdict::Accept:
        return false;
    case KeyVerdict::Discard:
        return true;
    case KeyVerdict::DiscardWithMessage:
        // The message box belongs to the edit's window.
        seams_->information(edit->window(), misplacedMinusMessage());
        return true;
    case KeyVerdict::Process:
        emit processRequested();
        return true;
    }
    return true;
}

} // namespace veltrano
