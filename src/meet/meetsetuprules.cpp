/*
 * Checks and tidies single fields of the meet setup dialog. The key filters change the typed key
 * in place, with 0 meaning dropped, and the leave rules rewrite the box text in place. Nothing
 * here is stored between calls, so what a rule needs to compare with, such as the remembered lane
 * text or the pool option, comes in as an argument.
 */
#include "meet/meetsetuprules.h"

#include "meet/meetsetupvalues.h"
#include "platform/prompts.h"
#include "platform/val.h"

#include <QStringList>

#include <cmath>

namespace m = meetsetupmsg;

namespace
{
QString L(const char* s)
{
    return QString::fromLatin1(s);
}
// Cuts towards zero without rounding, so 7.9 gives 7; an empty box read through Val gives 0.
QString wholeText(double v)
{
    return QString::number(static_cast<qint64>(std::trunc(v)));
}

// Backspace edits the box; Tab and Escape belong to the dialog (next field, OK).
bool passesEveryFilter(int keyAscii)
{
    return keyAscii == 8 || keyAscii == 9 || keyAscii == 27;
}

} // namespace

void meetNameRule(QString& text)
{
    if (text.trimmed().isEmpty())
        text = QStringLiteral("YOUR MEET");
}

bool lanesRule(QString& text, const QString& remembered)
{
    const double v = Val(text);
    // Both ends are allowed, and a fraction such as 4.5 passes; saveMeetSetup cuts it to a whole
    // number later.
    if (v < 4 || v > 12) {
        text.clear();
        MsgBox(L(m::LanesRange), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    MsgBox(L(m::LanesNote), vb::Information, L(m::ReminderTitle));
    // The comparison is by text, so 08 after 8 counts as a change.
    if (text != remembered)
        MsgBox(L(m::LanesChanged), vb::OKOnly, L(m::ReminderTitle));
    return true;
}

void dateRule(QString& text, bool dayFirst)
{
    if (boxDate(text, dayFirst).isValid())
        return;
    text = L(EmptyDateMask);
    MsgBox(L(m::DateError), vb::OKOnly, QString());
}

bool isCourseOrder(const QString& text)
{
    static const QStringList orders{"L",   "S",   "Y",   "LO",  "SO",  "YO",
                                    "LSY", "LYS", "SLY", "SYL", "YLS", "YSL"};
    return orders.contains(text);
}

QString standardCourseOrder(int pool)
{
    switch (pool) {
    case 2:
        return QStringLiteral("SYL");
    case 3:
        return QStringLiteral("LSY");
    default:
        return QStringLiteral("YSL");
    }
}

void courseOrderKey(int& keyAscii, QString& text)
{
    // Control keys are let through first, otherwise Backspace would fall to the last branch and
    // empty the box.
    if (passesEveryFilter(keyAscii))
        return;
    const QChar c = QChar(keyAscii).toUpper();
    if (c == u'S' || c == u'L' || c == u'Y' || c == u'O') {
        keyAscii = c.unicode();
        return;
    }
    keyAscii = 0;
    text.clear();
    MsgBox(L(m::CourseOrderKeys), vb::Information, L(m::ReminderTitle));
}

bool courseOrderRule(QString& text, int pool)
{
    if (text.trimmed().isEmpty()) {
        MsgBox(L(m::CourseOrderEmpty), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    // The match is case-sensitive: ysl is refused. Typed keys already arrive as capitals through
    // courseOrderKey.
    if (!isCourseOrder(text)) {
        MsgBox(L(m::CourseOrderWrong), vb::OKOnly, QString());
        text = QStringLiteral("YSL");
        return false;
    }
    static const char letters[] = {' ', 'Y', 'S', 'L'};
    // The array index equals the pool option, with a blank filling slot 0, and the range test
    // keeps the index inside it. Pool 3 wants L, so LSY passes and YSL does not. The text cannot
    // be empty here, because isCourseOrder accepted it.
    if (pool >= 1 && pool <= 3 && text.at(0) != QLatin1Char(letters[pool])) {
        MsgBox(L(m::CourseOrderPool), vb::Critical, L(m::ReminderTitle));
        text = QStringLiteral("YSL");
        return false;
    }
    return true;
}

void digitsKey(int& keyAscii)
{
    if (!passesEveryFilter(keyAscii) && !(keyAscii >= '0' && keyAscii <= '9'))
        keyAscii = 0;
}

void amountKey(int& keyAscii, QString& text)
{
    if (keyAscii == '.') {
        // A second point typed into 12.5 discards the whole amount, not just the key.
        if (text.contains(QLatin1Char('.'))) {
            keyAscii = 0;
            text = QStringLiteral("0.00");
        }
        return;
    }
    digitsKey(keyAscii);
}

void limitRule(QString& text)
{
    double v = Val(text);
    // After clearing, the last line still runs and turns the empty text into 0: -2 gives 0, 30
    // gives 25 and 3.7 gives 3.
    if (v <= 0)
        text.clear();
    if (v > 25)
        text = QStringLiteral("25");
    text = wholeText(Val(text));
}

void totalLimitRule(QString& text)
{
    // Unlike limitRule this leaves an emptied box empty and keeps a fraction such as 3.7.
    const double v = Val(text);
    if (v <= 0)
        text.clear();
    else if (v > 25)
        text = QStringLiteral("25");
}

void minAgeRule(QString& text)
{
    // An age of 0.5 is refused too; the emptied box then shows 0.
    if (Val(text) < 1) {
        MsgBox(L(m::AgeAboveZero), vb::OKOnly, QString());
        text.clear();
    }
    text = wholeText(Val(text));
}

QString amountText(double value)
{
    return QString::number(value, 'f', 2);
}

void surchargeRule(QString& text)
{
    // The amount is held within 0 and 900 before formatting: 12.5 gives 12.50, 1000 gives 900.00.
    double v = Val(text);
    if (v <= 0)
        v = 0;
    if (v > 900)
        v = 900;
    text = amountText(v);
}

void showSizeRule(QString& text)
{
    // The sign is dropped and the fraction cut: -87.6 gives 87.
    text = wholeText(std::fabs(Val(text)));
}
