/*
 * Turns typed digits into a fixed-width time by padding them to six places, blanking leading zeros
 * and slicing the result; the checking variant adds a message box when the text is refused.
 */
#include "reference/digitsentry.h"

#include "platform/prompts.h"
#include "platform/val.h"

QString digitsOnlyTime(const QString& typed, bool& refused)
{
    refused = false;
    const QString t = typed.trimmed();
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') {
            refused = true;
            return QString();
        }
    }
    QString s = (QStringLiteral("      ") + t).right(6);
    if (s.trimmed().isEmpty())
        return QString();
    if (s.at(0) == u'0')
        s[0] = u' ';
    // Runs left to right because each zero is blanked only behind a blank: "1530" is padded to "
    // 1530" and "001530" ends up the same, both giving "  :15.30".
    for (int i = 1; i < 6; ++i) {
        if (s.at(i) == u'0' && s.at(i - 1) == u' ')
            s[i] = u' ';
    }
    const QString time = s.mid(0, 2) + u':' + s.mid(2, 2) + u'.' + s.mid(4, 2);
    const int minutes = ValInt(time.mid(0, 2));
    const double seconds = Val(time.mid(3, 2));
    if ((minutes == 0 && seconds < 10) || Val(time.mid(3, 1)) > 5) {
        refused = true;
        return QString();
    }
    return time;
}

QString checkDigitsOnlyTime(const QString& typed)
{
    bool refused = false;
    const QString time = digitsOnlyTime(typed, refused);
    if (refused)
        MsgBox(QString::fromLatin1(digitsentry::InvalidTime), vb::OKOnly);
    return time;
}
