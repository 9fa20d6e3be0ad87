/*
 * Checks and tidies single boxes of the event editor, working on the caller's text or key in
 * place. The key filters set an unwanted key to 0, and the rules for a left box rewrite its text,
 * with a message when the value is refused.
 */
#include "events/eventlistrules.h"

#include "events/eventcatalogue.h"
#include "events/eventlistvalues.h"
#include "platform/prompts.h"
#include "platform/val.h"

namespace m = eventlistmsg;

namespace
{
bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

// Keys that no box filters: Backspace, Enter, Tab (and a key already dropped).
bool passes(int key)
{
    return key == 0 || key == 13 || key == 9 || key == 8;
}
} // namespace

void prelimLanesRule(QString& text)
{
    // Leading digits count, so "08" becomes "8", while an empty box counts as 0 and gets the
    // default.
    const int n = boxValue(text);
    if (n >= 3 && n <= 12) {
        text = QString::number(n);
        return;
    }
    MsgBox(QString::fromLatin1(m::PrelimLanes), vb::Information, QString::fromLatin1(m::Reminder));
    text = QStringLiteral("6");
}

void finalLanesRule(QString& text, int laneCount)
{
    const int n = boxValue(text);
    if (n >= 3 && n <= 12) {
        text = QString::number(n);
        return;
    }
    MsgBox(QString::fromLatin1(m::FinalLanes), vb::Information, QString::fromLatin1(m::Reminder));
    text = QString::number(laneCount);
}

void feeRule(QString& text)
{
    const double v = Val(text.trimmed());
    text = QString::number(v, 'f', 2);
    // The amount is tested before rounding: 12.5 becomes "12.50", and 100 empties the box.
    if (v > 99.99) {
        MsgBox(QString::fromLatin1(m::FeeTooHigh), vb::Information, QString::fromLatin1(m::Reminder));
        text.clear();
    }
}

void numberKey(int& keyAscii)
{
    if (!passes(keyAscii) && !isDigit(keyAscii))
        keyAscii = 0;
}

void splitsKey(int& keyAscii)
{
    if (!passes(keyAscii) && !(keyAscii >= '2' && keyAscii <= '4'))
        keyAscii = 0;
}

void feeKey(int& keyAscii, QString& text)
{
    if (keyAscii == '.') {
        if (text.contains(QLatin1Char('.'))) {
            keyAscii = 0;
            text = QStringLiteral("0.00");
        }
        return;
    }
    numberKey(keyAscii);
}

bool roundsHavePrelims(const QString& rounds)
{
    // The choice's first character is its code: "4=..." gives true, while 3, 7 and an empty choice
    // give false.
    const double code = Val(rounds.left(1));
    return code > 3 && code != 7;
}
