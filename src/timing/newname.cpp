/*
 * Settles what happens to a heat whose race file already exists. start resets the values, rename
 * checks and accepts new numbers, and result hands the outcome to the caller; between these calls
 * the decision rests in v.choice.
 */
#include "timing/newname.h"

#include "platform/prompts.h"
#include "platform/val.h"

#include <QDir>
#include <QFileInfo>

namespace
{
QString digits(const QString& text, int width)
{
    // Zeros are put in front and the rightmost characters kept: 7 at width 3 becomes 007, while
    // 1234 becomes 234. Negative numbers count as 0.
    return (QString(width, QLatin1Char('0')) + QString::number(qMax(0, ValInt(text.trimmed())))).right(width);
}

bool exists(const QString& folder, const QString& name)
{
    // Names compare without regard to case: the capture writes ".QV", the dialog asks for ".qv".
    const QDir dir(folder);
    // The first test asks the file system for the exact path; the listing's name filter ignores
    // case, which finds .QV where file names are case-sensitive.
    return QFileInfo::exists(dir.filePath(name)) || !dir.entryList({name}, QDir::Files).isEmpty();
}
} // namespace

namespace newname
{
QString label(const QString& event, const QString& heat)
{
    return QStringLiteral("A file already exists for EVENT # ") + event + QLatin1Char(' ') +
           QStringLiteral("HEAT # ") + heat;
}

QString fileName(const QString& prefix, const QString& event, const QString& heat)
{
    // The boxes' numbers, never their text, make the name: nothing typed becomes a path.
    return prefix.trimmed() + digits(event, 3) + digits(heat, 2) + QStringLiteral(".qv");
}

void start(NewNameValues& v, const QString& prefix)
{
    v.prefix = prefix.trimmed();
    v.eventBox.clear();
    v.heatBox.clear();
    // A run ended by anything but its buttons replaces nothing.
    v.choice = DontSave;
}

bool rename(NewNameValues& v, const QString& meetFolder)
{
    if (ValInt(v.eventBox) <= 0 || ValInt(v.heatBox) <= 0) {
        MsgBox(QStringLiteral("You must designate an EVENT and HEAT to name this file"),
               vb::OKOnly + vb::Information, QStringLiteral("Need information"));
        return false;
    }
    const QString event = v.eventBox.trimmed();
    const QString heat = v.heatBox.trimmed();
    if (exists(meetFolder, fileName(v.prefix, event, heat)) &&
        MsgBox(QStringLiteral("A File for event ") + event + QStringLiteral(" and heat ") + heat +
                   QStringLiteral(" already exists\r\r   DO YOU WISH TO OVERWRITE IT?"),
               vb::YesNo + vb::Critical, QStringLiteral("File already exists")) != vb::Yes) {
        // After a No the choice stays as it was, and the emptied boxes must be filled again before
        // another try can pass.
        v.eventBox.clear();
        v.heatBox.clear();
        return false;
    }
    v.choice = Rename;
    return true;
}

void result(const NewNameValues& v, QString& event, QString& heat, int& saveChoice)
{
    if (v.choice == Rename) {
        event = v.eventBox.trimmed();
        heat = v.heatBox.trimmed();
    } else {
        saveChoice = v.choice;
    }
}
} // namespace newname
