/*
 * Leads the user from a warning and instructions to a chosen entry file, unpacking an archive on
 * the way, and hands the path to the preview and import screen through the notifier. Choosers and
 * screens are reached through hooks that may have no handler, so answered() is checked after each
 * such call. The folder used is remembered in the setup values for the next import.
 */
#include "app/commaentrystart.h"

#include "exchange/sdifimportscreen.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace
{

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// A chooser result: the chosen text, or nothing when the chooser is not there.
bool locate(QString& path)
{
    // The path goes in as the suggestion and comes back as the choice. A true result only means
    // that a chooser ran; callers still have to test for an empty path.
    unziplocation()(path, 6);
    if (!unziplocation().answered()) {
        MsgBox(S(commastartmsg::LocateFile) + QStringLiteral(" is not available yet."));
        return false;
    }
    return true;
}

// Judges by the closing separator alone, without looking at the disk: "D:/in/" is a folder here,
// "D:/in" is not.
bool isFolder(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// Case is ignored, so entries.zip and ENTRIES.Zip both count.
bool isZip(const QString& path)
{
    return path.toUpper().contains(QLatin1String(".ZIP"));
}

// The value is set in memory first and then saved under resumeNext, so a failed save does not stop
// the import.
void rememberFolder(const QString& folder)
{
    setupValue(SetupCsvImportPath) = folder.trimmed();
    resumeNext([] { savesetup(meetState().SetupValues); });
}

} // namespace

void ImportWarning()
{
    MsgBox(QStringLiteral(
               "It is important NOT to import the same data more than once.\r"
               "Use FILE, CLONE THIS MEET FOR A NEW MEET WITH SAME EVENTS to start from a copy of this "
               "meet with no entries.\r"
               "Use ATHLETE ENTRIES, ENTER/EDIT TEAM DATA to delete the entries of ONE team at a time if "
               "you need to re-import that team for some reason."),
           vb::OKOnly + vb::Information, S(commastartmsg::ReminderTitle));
}

// The flag changes what is said about columns K and L. Lines are joined by carriage returns, as in
// the other message texts here.
QString commaEntryInstructions(bool heatLane)
{
    const QStringList lines{
        QStringLiteral("You may import a Comma Delimited file of Entries."),
        QString(),
        QStringLiteral("Because it is possible that improper data may damage your data files,"),
        QString(),
        QStringLiteral("ALWAYS do a FILE, BACKUP BEFORE importing here."),
        QString(),
        QStringLiteral("Teams may enter their athletes in an Excel Spreadsheet and then"),
        QStringLiteral("Save as Comma Delimited File and email it to the host."),
        QString(),
        QStringLiteral("Data MUST be entered in the following order:"),
        QString(),
        QStringLiteral("TEAM NAME,TEAM INITIALS,FIRST NAME,LAST NAME,AGE,"),
        QString(),
        QStringLiteral("SCHOOL YEAR,SEX,USS#,EVENT#,SEED TIME,"),
        QString(),
        heatLane ? QStringLiteral("Column K contains the HEAT number and column L the LANE number")
                 : QStringLiteral("  Then TWO blank columns which are columns K & L"),
        QString(),
        heatLane ? QStringLiteral("FIRST,LAST,AGE OR GRADE,for up to 8 relay swimmer names. ")
                 : QStringLiteral("FIRST,LAST,AGE OR GRADE for up to 8 relay swimmer names. "),
        QString(),
        QStringLiteral("This will take up to column AJ as a check."),
        QString(),
        QStringLiteral("If the event is a relay then the FIRST name should be A,B,C etc, the"),
        QStringLiteral("the LAST NAME should be the TEAM NAME and then you may include the "),
        QStringLiteral("FIRST and LAST names of the relay athletes in the 12 columns described above."),
        QString(),
        QStringLiteral("Times MUST be DIGITS ONLY with the last digit being the HUNDREDTHS place"),
        QString(),
        QStringLiteral("See the HELP screens for more details."),
        QString(),
        QStringLiteral("   DO YOU WISH TO CONTINUE?"),
    };
    return lines.join(QLatin1Char('\r'));
}

void ImportCommaEntryFile()
{
    ImportWarning();
    if (MsgBox(commaEntryInstructions(meetState().HeatLaneEntry != 0), vb::YesNo + vb::Question,
               S(commastartmsg::ProceedTitle)) != vb::Yes)
        return;
    // The folder used last is offered when it is a full path (a drive's path elsewhere).
    const QString last = setupValue(SetupCsvImportPath).trimmed();
    // A path that is not absolute on this system, such as a drive path on Linux, is replaced by an
    // empty suggestion.
    QString path = QDir::isAbsolutePath(last) ? last : QString();
    if (!locate(path))
        return;
    // An empty choice ends the import without a message.
    if (path.trimmed().isEmpty())
        return;
    if (isFolder(path)) {
        MsgBox(S(commastartmsg::SelectFile), vb::Exclamation, S(commastartmsg::ReminderTitle));
        return;
    }
    if (isZip(path)) {
        // Kept aside because path is replaced below by the unpacked file's location.
        const QString archive = path;
        QString where;
        if (!locate(where))
            return;
        where = where.trimmed();
        if (where.isEmpty())
            return;
        // A file highlighted in the destination's choice stands for its folder.
        if (!isFolder(where) && QFileInfo(where).isFile())
            where = QFileInfo(where).absolutePath();
        // Leaves exactly one closing slash, whichever form was chosen: "D:/in", "D:/in/" and
        // "D:/in\" all become "D:/in/". The file name is appended directly to this.
        if (isFolder(where))
            where.chop(1);
        where += QLatin1Char('/');
        const QString name = QFileInfo(archive).fileName();
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        // Cuts at the first dot and keeps it: entries.zip gives entries.zarn, and a.b.zip gives
        // a.zarn.
        const QString expected = name.left(dot + 1) + QStringLiteral("zarn");
        if (!unzipImportArchive(archive, where)) {
            MsgBox(S(commastartmsg::UnzipError), vb::Critical, S(commastartmsg::UnzipErrorTitle));
            return;
        }
        MsgBox(QStringLiteral("Your file has been unzipped and placed where you indicated in ") + where +
                   QStringLiteral(".\r\rThe unzipped file is called:  ") + expected.toUpper() +
                   QStringLiteral(".\r\rThe complete location is:  ") + where + expected.toUpper() +
                   QStringLiteral(".\r\rLocate this file now to PREVIEW and then IMPORT."),
               vb::Information, S(commastartmsg::FileInformationTitle));
        // Only a suggestion: the user may pick something else in the chooser, so the tests for
        // empty, folder and archive are made again on the result.
        path = where + expected;
        if (!locate(path))
            return;
        if (path.trimmed().isEmpty() || isFolder(path)) {
            MsgBox(S(commastartmsg::NoFileSelected));
            return;
        }
        if (isZip(path)) {
            MsgBox(S(commastartmsg::NoZip));
            return;
        }
        rememberFolder(where);
    }
    // Keeps the closing slash: "/meets/in/a.csv" remembers "/meets/in/". After an archive this
    // replaces the folder stored above if the file was picked elsewhere. A path without a slash
    // changes nothing.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        rememberFolder(path.left(slash + 1));
    qint16 mode = 0;
    const bool committed = notifier().porP(mode, path);
    // Tested after the call, since committed says nothing about the user's choice when no screen
    // answered.
    if (!notifier().porP.answered()) {
        MsgBox(S(commastartmsg::PreviewOrImport) + QStringLiteral(" is not available yet."));
        return;
    }
    // The divisions are set up after all teams are in: an import that changed nothing keeps them.
    if (committed)
        resumeNext([] { notifier().clearDivisions(); });
    // Announced whether or not anything was committed; only the early returns above skip it.
    notifier().announce(&Notifier::countsChanged);
}
