#include "exportfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"

#include <QRegularExpression>

// The program's "02 Meet Results" export, with splits, of the benchmarks' synthetic meet (its splits
// typed as the splits editor stores them: ":35.00", "1:10.00"), read by a small strict SDIF reader of
// our own, as the stricter public readers read it.

namespace
{

// A time field as a strict reader takes it: blank, a result code, or a time whose colon (when it has
// one) has a digit before it ("   35.05", " 1:02.10"). The SDIF text alone would also take "  :35.05".
bool strictTimeField(const QString& field)
{
    static const QRegularExpression time(QStringLiteral("^ *(\\d{1,2}:)?\\d{1,2}\\.\\d\\d$"));
    static const QRegularExpression code(QStringLiteral("^(NT|NS|DQ|SCR) *$"));
    return field.trimmed().isEmpty() || time.match(field).hasMatch() || code.match(field).hasMatch();
}

struct StrictRead {
    int records = 0;
    int times = 0;      // time fields of D0 and E0 that hold a time or a code
    int splits = 0;     // split times taken
    QStringList rejected; // "record number: field"
};

// Reads every record: 160 characters, the time fields of D0 (seed, prelim, final) and E0, and every
// split slot of G0 (as many as the record's count allows: at most ten a record).
StrictRead readStrictly(const QStringList& records)
{
    StrictRead read;
    const auto take = [&](const QString& r, int column, bool split) {
        const QString field = r.mid(column - 1, 8);
        if (!strictTimeField(field)) {
            read.rejected << QStringLiteral("%1: \"%2\"").arg(read.records).arg(field);
            return;
        }
        if (!field.trimmed().isEmpty())
            ++(split ? read.splits : read.times);
    };
    for (const QString& r : records) {
        ++read.records;
        if (r.size() != 160) {
            read.rejected << QStringLiteral("%1: length %2").arg(read.records).arg(r.size());
            continue;
        }
        if (r.startsWith(QLatin1String("D0"))) {
            for (int column : {89, 98, 116})
                take(r, column, false);
        } else if (r.startsWith(QLatin1String("E0"))) {
            for (int column : {46, 55, 73})
                take(r, column, false);
        } else if (r.startsWith(QLatin1String("G0"))) {
            for (int k = 0; k < 10; ++k)
                take(r, 64 + 8 * k, true);
        }
    }
    return read;
}

} // namespace

TEST(StrictSdifReader, TakesOnlyTimesWithADigitBeforeTheirColon)
{
    const struct {
        const char* field;
        bool taken;
    } cases[] = {
        {"   35.05", true},  {" 1:02.10", true}, {"12:34.56", true}, {"        ", true}, {"NT      ", true},
        {"SCR     ", true},  {"    9.87", true}, {"  :35.05", false}, {":35.05  ", false}, {"  35.05 ", false},
        {" 1:5.30 ", false}, {"   35.5 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strictTimeField(QString::fromLatin1(c.field)), c.taken) << c.field;
}

TEST_F(ExportTest, TheSyntheticMeetsResultsWithSplitsReadWithNoSplitRejected)
{
    // A smaller meet than the benchmarks' (its 200 events, every kind of swim and split) keeps the test
    // short.
    bench::SynthMeetSize size;
    size.teams = 12;
    size.athletes = 300;
    size.individualEntries = 2000;
    size.relayEntries = 120;
    const bench::SynthMeet meet = bench::writeSynthMeet(home(), 2, 43, size);
    openTestMeet(home(), meet.folder);
    ASSERT_TRUE(meetState().MeetDatabase);
    meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
    Database& db = meetDatabase();
    bench::writeSynthResults(db);
    const int typedUnderAMinute =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM splits WHERE trim(TIME) LIKE ':%'")).toInt();
    ASSERT_GT(typedUnderAMinute, 100) << "splits under a minute as the splits editor stores them";

    SdifExportSettings s;
    loadSdifScreen(s, false);
    s.phone = QStringLiteral("312-555-0199");
    s.splitLength = QStringLiteral("50");
    s.includeSplits = true;
    s.fileTypeIndex = 1;
    s.fileType = QString::fromLatin1(sdiflists::FileTypes[1]);
    const QString file = path(QStringLiteral("synthetic-RES.SD3"));
    said.answerTitled(QStringLiteral("Data Error"), vb::Yes); // registration numbers are not checked here
    ASSERT_TRUE(run(s, file).written) << texts().join('\n').toStdString();

    const StrictRead read = readStrictly(records(file));
    EXPECT_TRUE(read.rejected.isEmpty()) << read.rejected.size() << " rejected, first: "
                                         << read.rejected.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    EXPECT_GT(read.times, 1000);
    EXPECT_GT(read.splits, 1000);
}
