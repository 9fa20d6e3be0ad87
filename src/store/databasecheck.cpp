#include "store/databasecheck.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

namespace
{
// The first few complaints of a check are enough to name the damage.
QString firstLines(Database& db, const QString& pragma)
{
    // Stepped, not read whole: on a damaged file the rows after the first complaints may fail.
    QStringList lines;
    Statement st = db.prepare(pragma);
    while (lines.size() < 3 && st.step())
        lines << st.value(0).toString();
    return lines.join(QLatin1Char('\r'));
}

} // namespace

bool databaseWritable(const QString& path)
{
    const QFileInfo file(path);
    // The journal beside the file needs its folder writable too.
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

void reportReadOnlyOnce(const QString& path, const QString& meetFolder)
{
    static QSet<QString> reported;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (reported.contains(key))
        return;
    reported.insert(key);
    MsgBox(QString::fromLatin1(ReadOnlyAtStartText).arg(meetFolder), vb::Exclamation,
           QString::fromLatin1(DatabaseCheckTitle));
}

QString integrityCheck(Database& db)
{
    return firstLines(db, QStringLiteral("PRAGMA integrity_check"));
}

DatabaseCheck checkDatabaseFile(const QString& path, const LockWait& wait,
                                const std::function<void(bool)>& waiting)
{
    DatabaseCheck check;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return check;
    std::shared_ptr<Database> db;
    QElapsedTimer waited;
    waited.start();
    bool noticeShown = false;
    int ownTimeout = -1;
    auto endNotice = [&] {
        if (noticeShown && waiting)
            waiting(false);
        noticeShown = false;
    };
    // Waits in short steps, so that the window stays alive and the notice shows.
    constexpr int stepMs = 200;
    for (;;) {
        try {
            if (!db) {
                db = Database::open(path);
                ownTimeout = db->connection()->busyTimeout();
                db->setBusyTimeout(stepMs);
            }
            if (!databaseWritable(path)) {
                check.state = DatabaseCheck::State::ReadOnly;
                break;
            }
            // A write lock of our own, at once given back: proves nobody else holds one.
            db->execute(QStringLiteral("BEGIN IMMEDIATE"));
            db->execute(QStringLiteral("ROLLBACK"));
            const QString quick = firstLines(*db, QStringLiteral("PRAGMA quick_check"));
            check.state =
                quick == QLatin1String("ok") ? DatabaseCheck::State::Sound : DatabaseCheck::State::Damaged;
            if (check.state == DatabaseCheck::State::Damaged)
                check.detail = quick;
            break;
        } catch (const DbError& e) {
            if (e.isBusy()) {
                if (waited.elapsed() >= wait.totalMs) {
                    check.state = DatabaseCheck::State::Locked;
                    break;
                }
                if (!noticeShown && waited.elapsed() >= wait.noticeAfterMs && waiting) {
                    waiting(true);
                    noticeShown = true;
                }
                QCoreApplication::processEvents();
                QThread::msleep(50);
                continue;
            }
            // A file that does not open at all (not a database, a damaged header, no permission) is
            // reported once, as any file that does not open; one that opens is judged by the error.
            if (!db)
                check.state = DatabaseCheck::State::Unopenable;
            else if (e.isReadOnly())
                check.state = DatabaseCheck::State::ReadOnly;
            else if (e.isDamaged())
                check.state = DatabaseCheck::State::Damaged;
            else
                check.state = DatabaseCheck::State::Unopenable;
            check.detail = e.message();
            break;
        }
    }
    endNotice();
    if (db) {
        try {
            if (ownTimeout >= 0)
                db->setBusyTimeout(ownTimeout);
        } catch (const DbError&) {
        }
        db->close();
    }
    return check;
}
