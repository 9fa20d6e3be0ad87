/*
 * Moves the automatic printing choices between an AutoPrintValues and the fixed-width setup
 * element that stores them. Both load and save first bring the element to full width, because its
 * fields are found by position. Saving also copies the label counts to the award label element
 * before the setup is written.
 */
#include "results/autoprint.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupfile.h"

namespace autoprint
{
namespace
{
// Returns the live setup element, not a copy; load and save call it just for the padding.
QString& element()
{
    QString& e = meetState().SetupValues[SetupAutoPrintOptions];
    e = e.leftJustified(AutoPrintOption::Width, QLatin1Char(' '), true);
    return e;
}

QString digitsOnly(const QString& text)
{
    QString out;
    for (const QChar c : text.trimmed())
        if (c.isDigit())
            out += c;
    return out;
}
} // namespace

AutoPrintValues load()
{
    element();
    AutoPrintValues v;
    v.printLabels = ValInt(option(AutoPrintOption::PrintLabels)) != 0;
    v.nextEvent = ValInt(option(AutoPrintOption::NextEvent)) != 0;
    v.individual = option(AutoPrintOption::IndividualLabels).trimmed();
    v.relay = option(AutoPrintOption::RelayLabels).trimmed();
    v.blanks = option(AutoPrintOption::BlankLabels);
    return v;
}

void save(const AutoPrintValues& v)
{
    element();
    setOption(AutoPrintOption::PrintLabels, v.printLabels ? QStringLiteral("1") : QStringLiteral("0"));
    setOption(AutoPrintOption::NextEvent, v.nextEvent ? QStringLiteral("1") : QStringLiteral("0"));
    // Digits are picked out before the cut, so "1a23" is stored as "12".
    setOption(AutoPrintOption::IndividualLabels, digitsOnly(v.individual).left(2));
    setOption(AutoPrintOption::RelayLabels, digitsOnly(v.relay).left(3));
    setOption(AutoPrintOption::Confirmed, QStringLiteral("1"));
    const QString blanks = digitsOnly(v.blanks).left(1);
    // Without a digit the stored blank-label value stays, and that older value is what gets copied
    // below.
    if (!blanks.isEmpty())
        setOption(AutoPrintOption::BlankLabels, blanks);
    setOption(AutoPrintOption::AutomaticMode, QStringLiteral("1"));
    QString& labels = meetState().SetupValues[SetupAwardLabelOptions];
    labels = labels.leftJustified(40, QLatin1Char(' '), true);
    // Reads the counts back from the element just written, so these copies must follow the
    // setOption calls above.
    setOption(AwardLabelOption::IndividualPlaces, option(AutoPrintOption::IndividualLabels));
    setOption(AwardLabelOption::RelayPlaces, option(AutoPrintOption::RelayLabels));
    setOption(AwardLabelOption::BlankLabels, option(AutoPrintOption::BlankLabels));
    savesetup(meetState().SetupValues);
}

void labelConflict(AutoPrintValues& v, bool savingLabels)
{
    if (v.printLabels && savingLabels) {
        MsgBox(QString::fromLatin1(LabelConflict), vb::Critical + vb::OKOnly, QStringLiteral("Reminder"));
        v.printLabels = false;
    }
}
} // namespace autoprint
