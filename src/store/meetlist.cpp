#include "store/meetlist.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <utility>

namespace
{

QString padCut(const QString& text, int n)
{
    return text.leftJustified(n, QLatin1Char(' '), true);
}

// Entries of `folder` by their lower-case names.
QHash<QString, QString> entriesByLowerName(const QString& folder, QDir::Filters filters)
{
    QHash<QString, QString> out;
    const QStringList names = QDir(folder).entryList(filters | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& n : names)
        out.insert(n.toLower(), n);
    return out;
}

// The first meet row's name and start date of the database at `file`, opened read-only on a
// handle of its own: listing must not touch a meet's file (no journal roll-back, no header change).
// False when the file is not a database that can be read (not a database, locked, damaged). A
// missing meet table or field is not a failure: the name and date stay empty.
bool readMeet(const QString& file, QString& name, QDate& start)
{
    try {
        const std::shared_ptr<Database> db = Database::openReadOnly(file);
        db->setBusyTimeout(2000);
        // The start as the file holds it (a date or, in an older layout, a text).
        Statement st = db->prepare(QStringLiteral("SELECT namee, CAST(start AS TEXT) FROM meet"));
        if (st.step()) {
            name = st.value(0).toString();
            const QVariant stored = st.value(1);
            if (!stored.isNull())
                start = meetStartDate(stored);
        }
        return true;
    } catch (const DbError& e) {
        return e.isStatementError();
    }
}

MeetListProgressBox*& installedBox()
{
    static MeetListProgressBox* box = nullptr;
    return box;
}

// Hides the box however the listing ends.
class HideAtEnd
{
public:
    explicit HideAtEnd(MeetListProgressBox* box) : m_box(box) {}
    ~HideAtEnd()
    {
        if (m_box)
            m_box->hide();
    }
    HideAtEnd(const HideAtEnd&) = delete;
    HideAtEnd& operator=(const HideAtEnd&) = delete;

private:
    MeetListProgressBox* m_box;
};

} // namespace

MeetListProgressBox* installMeetListProgressBox(MeetListProgressBox* box)
{
    return std::exchange(installedBox(), box);
}

MeetListProgressBox* meetListProgressBox()
{
    return installedBox();
}

QString meetListLine(int slot, const QString& name, const QDate& start, const QString& dateFormat)
{
    const QString shownName = name.size() < 4 ? QStringLiteral("??????????????") : name;
    // A meet without a usable start date still gets a date, the same in both orders.
    const QDate shown = start.isValid() ? start : QDate(2001, 1, 1);
    const QString date =
        shown.toString(dateFormat == QLatin1String("dd/mm/yyyy") ? QStringLiteral("dd/MM/yyyy")
                                                                 : QStringLiteral("MM/dd/yyyy"));
    return padCut(QStringLiteral("DATA") + QString::number(slot), 7) + padCut(QString::number(slot), 5) +
           padCut(shownName, 50) + padCut(date, 10);
}

QDate meetStartDate(const QVariant& start)
{
    if (start.isNull() || !start.isValid())
        return QDate();
    if (start.typeId() == QMetaType::QDateTime)
        return start.toDateTime().date();
    if (start.typeId() == QMetaType::QDate)
        return start.toDate();
    const QString text = start.toString().trimmed();
    if (text.size() < 8)
        return QDate();
    static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(\\s.*)?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T].*)?$"));
    if (const auto m = slashed.match(text); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (const auto m = iso.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return QDate();
}

int meetListPercent(int slot, int maxMeets)
{
    if (maxMeets <= 0)
        return 0;
    return static_cast<int>(std::floor(static_cast<double>(slot) / maxMeets * 100.0));
}

QString meetListCaption(int slot, int maxMeets)
{
    const int p = meetListPercent(slot, maxMeets);
    return QStringLiteral("Getting Meets   ") + (p == 0 ? QString() : QString::number(p)) +
           QStringLiteral("%");
}

void GetMeetList(qint16& count, QStringList& list, const MeetListProgress& progress)
{
    MeetState& meet = meetState();
    if (meet.NetworkUserLevel == 1)
        meet.BasePath = meet.ProgramFolder.isEmpty() ? programFolder() : meet.ProgramFolder;
    const int maxMeets = std::max<int>(meet.MaxMeets, 0);
    count = 0;
    list = QStringList(maxMeets + 1);

    const QString base = meet.BasePath;
    const QHash<QString, QString> folders =
        base.isEmpty() ? QHash<QString, QString>() : entriesByLowerName(base, QDir::Dirs);
    MeetListProgressBox* box = installedBox();
    const HideAtEnd hide(box);
    for (int n = 1; n <= maxMeets; ++n) {
        const int percent = meetListPercent(n, maxMeets);
        const QString caption = meetListCaption(n, maxMeets);
        if (box)
            box->draw(percent, caption);
        if (progress)
            progress(percent, caption);
        const QString folderName = QStringLiteral("data") + QString::number(n);
        const auto folder = folders.constFind(folderName);
        if (folder == folders.constEnd())
            continue;
        const QString folderPath = base + QLatin1Char('/') + folder.value();
        const QHash<QString, QString> files = entriesByLowerName(folderPath, QDir::Files);
        const auto file = files.constFind(folderName + QStringLiteral(".mdb"));
        if (file == files.constEnd())
            continue;
        QString name;
        QDate start;
        if (!readMeet(folderPath + QLatin1Char('/') + file.value(), name, start))
            continue;
        ++count;
        list[count] = meetListLine(n, name, start, meet.DateFormat);
    }
}
