/*
 * Prepares a variant run: the typed classics meet number becomes a folder name, or the run is
 * refused, and CombineMeets then does the work.
 */
#include "combine/stavrinrun.h"

#include "platform/prompts.h"

#include <QRegularExpression>

QString classicsMeetFolder(const QString& number)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString text = number.trimmed();
    if (!digits.match(text).hasMatch() || text.toInt() < 1)
        return QString();
    // Going through the integer drops leading zeros: 007 gives DATA7.
    const QString folder = QStringLiteral("DATA%1").arg(text.toInt());
    return sourceMeetPath(folder).isEmpty() ? QString() : folder;
}

bool TavrinCombineMeets(CombineRun& run)
{
    run.variant.on = true;
    run.cutIndex = 0; // the variant screen loads no cut names
    run.variant.classicsFolder.clear();
    if (run.fromRange) {
        run.variant.classicsFolder = classicsMeetFolder(run.startPlace);
        if (run.variant.classicsFolder.isEmpty()) {
            MsgBox(QString::fromLatin1(tavrinmsg::ClassicsNumber), vb::OKOnly + vb::Critical,
                   QString::fromLatin1(tavrinmsg::ReminderTitle));
            return false;
        }
    } else {
        // Without a range the alternates are zero, whatever the screen held.
        run.variant.alternates = 0;
    }
    return CombineMeets(run);
}
