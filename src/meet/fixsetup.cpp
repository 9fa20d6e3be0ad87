/*
 * Brings the setup files of the meet folders in line with the meet row in each folder's database.
 * FIXSETUP walks the numbered folders, and realignFolder handles one at a time on its own
 * connection, inside resumeNext so that one failure does not end the pass. The mark in the program
 * folder's setup file is checked first and written last, which makes later calls return at once.
 */
#include "meet/fixsetup.h"

#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/paths.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <map>

namespace
{

constexpr const char* RealignedMark = "YY";

// The meet folders under BasePath by number (the setup file decides later whether one counts).
std::map<int, QString> meetFolders(const QString& base, int maxMeets)
{
    // The map sorts by number, so DATA2 comes before DATA10.
    std::map<int, QString> out;
    const QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isMeetFolderName(name))
            continue;
        bool ok = false;
        // The number starts after the four letters: DATA12 gives 12.
        const int n = name.mid(4).toInt(&ok);
        // Written without leading zeros: DATA7, not DATA07.
        if (ok && n >= 1 && n <= maxMeets && QString::number(n) == name.mid(4))
            out.emplace(n, name);
    }
    return out;
}

// The stored date may arrive as a date with time, a plain date or text. A null or text in another
// form gives an invalid date, which the caller tests.
QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
}

// One folder: its meet row read and its PoolLength standardised on its own connection, its setup
// file rewritten when name, date and pool are all known. Throws on any failure.
void realignFolder(const QString& folderPath, const QString& folder, const QString& setupFile)
{
    QStringList values(86);
    // The mark belongs in element 81, so a file with 80 elements or fewer is left alone.
    if (readSetupCopy(setupFile, values) <= 80)
        return;
    const QString dbFile = resolveCaseBlind(folderPath, folder + QStringLiteral(".mdb"));
    if (!QFileInfo(dbFile).isFile())
        return;
    std::shared_ptr<Database> db = Database::open(dbFile);
    QString name, date, pool;
    {
        // The inner block ends the recordset's life before the connection is closed.
        Recordset meet = db->openRecordset(QStringLiteral("meet"));
        if (meet.eof())
            return;
        const QVariant start = meet.field(QStringLiteral("start"));
        const QVariant length = meet.field(QStringLiteral("PoolLength"));
        if (start.isNull() || length.isNull() || length.toString().isEmpty())
            return;
        const QDate d = dateOf(start);
        if (!d.isValid())
            return;
        // The order comes from this folder's own setup file, not the current meet's: 7 January
        // 2014 becomes 07/01/2014 there when the element is 1, otherwise 01/07/2014.
        date = d.toString(values[SetupDateFormat] == QLatin1String("1") ? QStringLiteral("dd/MM/yyyy")
                                                                        : QStringLiteral("MM/dd/yyyy"));
        name = meet.field(QStringLiteral("namee")).toString();
        pool = PoolSizeText(length.toString());
        meet.edit();
        meet.setField(QStringLiteral("PoolLength"), pool);
        meet.update();
    }
    db->close();
    // These checks follow the row update, so a meet without a name still gets its PoolLength
    // reworded while its setup file is not rewritten.
    if (name.isEmpty() || pool.size() <= 5 || date.size() <= 4)
        return;
    values[SetupMeetName] = name;
    values[SetupMeetDate] = date;
    values[SetupCourseText] = pool;
    values[SetupHeaderMarker] = QString::fromLatin1(RealignedMark);
    writeSetupCopy(setupFile, values);
}

} // namespace

void FIXSETUP(const std::function<void(bool shown)>& notice)
{
    MeetState& s = meetState();
    QStringList root(86);
    const int count = readSetupCopy(rootSetupPath(), root);
    // A program folder file that cannot be read yields no mark, and the pass runs.
    if (count > 0 && root[SetupHeaderMarker] == QLatin1String(RealignedMark))
        return;

    if (notice)
        notice(true);
    for (const auto& [n, folder] : meetFolders(s.BasePath, s.MaxMeets)) {
        const QString folderPath = s.BasePath + QLatin1Char('/') + folder;
        const QString setupFile = resolveCaseBlind(folderPath, QString::fromLatin1(SetupFileName));
        if (!QFileInfo(setupFile).isFile())
            continue;
        // A folder that fails stays as it was; the others go on.
        resumeNext([&] { realignFolder(folderPath, folder, setupFile); });
    }
    // The array is read afresh and the mark is put into it as well as the file, so that a later
    // save of the shared array keeps the mark.
    getsetup(s.SetupValues);
    setupValue(SetupHeaderMarker) = QString::fromLatin1(RealignedMark);
    writeSetupCopy(rootSetupPath(), s.SetupValues);
    if (notice)
        notice(false);
}
