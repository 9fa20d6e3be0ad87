/*
 * Converts between the fixed-position options string and the screen's choices. Reading runs in
 * steps over a reader that refers to the caller's string, so a failure in one step changes what
 * the later steps and the caller see. Writing overwrites single positions in place and leaves the
 * others as they were.
 */
#include "reports/resultoptions.h"

using namespace resultsoptions;

int ResultsOptionsReader::digit(int position) const
{
    // Positions must be 1 or more; only the upper end is checked here.
    const QChar c = position <= m_s.size() ? m_s.at(position - 1) : QLatin1Char(' ');
    return c.isDigit() ? c.digitValue() : 0;
}

int ResultsOptionsReader::option(int position, const std::initializer_list<int>& allowed) const
{
    const int v = digit(position);
    for (int a : allowed)
        if (a == v)
            return v;
    // A blank reads as 0, which none of the groups read below allows, so it fails like a wrong
    // digit.
    throw ResultsOptionsFailed{};
}

StoredCheck ResultsOptionsReader::check(int position) const
{
    const int v = digit(position);
    if (v > 2)
        throw ResultsOptionsFailed{};
    return static_cast<StoredCheck>(v);
}

QString ResultsOptionsReader::text(int position, int length) const
{
    return m_s.mid(position - 1, length).trimmed();
}

QString resultsOptionsDefault()
{
    // 17 characters plus 13 blanks make 30, so Team at 30 reads 0 and becomes choice 2.
    return QStringLiteral("11111111  1  1  1") + QString(13, QLatin1Char(' '));
}

MeetResultsStoredChoices readResultsOptions(QString& stored)
{
    // A short string is filled with "1", so check boxes at the added positions read as checked.
    if (stored.size() < Length)
        stored = stored.leftJustified(Length, QLatin1Char('1'));
    MeetResultsStoredChoices c;
    ResultsOptionsReader r(stored);
    r.step([&] { c.opttype = r.option(Type, {1, 2, 3, 4, 5, 6, 8, 9}); });
    // With Columns "2" and Numbers "9", optcolumn keeps 2, optnumbers and optinclude stay 1, and
    // the next step reads the default string.
    r.step([&] {
        c.optcolumn = r.option(Columns, {1, 2, 3});
        c.optnumbers = r.option(Numbers, {1, 2, 3, 4, 5});
        c.optinclude = r.option(Include, {1, 2, 3});
    });
    // The order of reads matters: a bad digit at Gender keeps the four boxes read before it and
    // leaves the rest of this step cleared.
    r.step([&] {
        c.chkcapitalize = r.check(Capitalize);
        c.ChkCapTeams = r.check(CapTeams);
        c.chkages = r.check(Ages);
        c.chkoneevent = r.check(OneEvent);
        c.chkgender = r.check(Gender);
        c.chkUSMS = r.check(Usms);
        c.chkrelaynames = r.check(RelayNames);
        c.chkteamscores = r.check(TeamScores);
        c.txtstartnum = r.text(StartNumber, 3);
        c.txtendnum = r.text(EndNumber, 3);
        c.chkheatresults = r.check(HeatResults);
        c.chkEXH = r.check(Exhibition);
        c.chkDQ = r.check(Dq);
        c.chkSCR = r.check(Scratches);
        c.chkSeedTimes = r.check(SeedTimes);
        c.chkrecords = r.check(Records);
        c.chkCuts = r.check(Cuts);
        c.chkmessages = r.check(Messages);
        c.ChkLastFirst = r.check(LastFirst);
        c.ChkPoints = r.check(Points);
    });
    // Uses digit(), not option(), so an odd value means choice 2 and never resets the string.
    r.step([&] { c.optteam = r.digit(Team) == 1 ? 1 : 2; });
    r.step([&] {
        const int splits = r.digit(Splits);
        c.combosplits = splits >= 0 && splits <= 3 ? splits : -1;
    });
    return c;
}

void storeResultsOption(QString& stored, int position, const QString& text)
{
    // Three characters at position 12 end at 11 + 3 = 14.
    const int end = position - 1 + static_cast<int>(text.size());
    if (stored.size() < end)
        stored = stored.leftJustified(end, QLatin1Char(' '));
    // Replaces as many characters as it writes, so later positions do not shift.
    stored.replace(position - 1, text.size(), text);
}

void storeResultsRange(QString& stored, const QString& start, const QString& end)
{
    // The two ends are cut from opposite sides: "1234" is stored as "123" for the start but "234"
    // for the end.
    storeResultsOption(stored, StartNumber, start.left(3).leftJustified(3, QLatin1Char(' ')));
    storeResultsOption(stored, EndNumber, end.right(3).rightJustified(3, QLatin1Char(' ')));
}

void storeResultsOptionsAtExit(QString& stored, const MeetResultsStoredChoices& c)
{
    // leftJustified pads but does not shorten, so a longer string needs the cut as well.
    stored = stored.leftJustified(Length, QLatin1Char(' ')).left(Length);
    const auto state = [](StoredCheck s) { return QString::number(static_cast<int>(s)); };
    // A list without a chosen entry stores "0" ("No Splits"), one character like every other.
    storeResultsOption(stored, Splits,
                       QString::number(c.combosplits >= 0 && c.combosplits <= 3 ? c.combosplits : 0));
    storeResultsOption(stored, Dq, state(c.chkDQ));
    storeResultsOption(stored, Scratches, state(c.chkSCR));
    storeResultsOption(stored, SeedTimes, state(c.chkSeedTimes));
    storeResultsOption(stored, Records, state(c.chkrecords));
    storeResultsOption(stored, Cuts, state(c.chkCuts));
    storeResultsOption(stored, Messages, state(c.chkmessages));
    storeResultsOption(stored, Team, QStringLiteral("1"));
    storeResultsOption(stored, Exhibition, state(c.chkEXH));
    storeResultsOption(stored, LastFirst, state(c.ChkLastFirst));
    storeResultsOption(stored, Points, state(c.ChkPoints));
    // The report type is stored as 1 whatever was chosen, so the next opening starts on the first
    // type.
    storeResultsOption(stored, Type, QStringLiteral("1"));
    if (c.optteam != 1)
        storeResultsOption(stored, Team, QStringLiteral("2"));
}
