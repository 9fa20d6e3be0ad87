/*
 * Finds the device path for a port number by asking the in-process overrides, then the mapping
 * file, then the /dev/ttyS pattern. The path is not tested for existence here; opening a port does
 * that.
 */
#include "platform/serial/serialdevices.h"

#include "platform/paths.h"

#include <QFile>
#include <QHash>

namespace
{

QHash<int, QString>& overrides()
{
    static QHash<int, QString> map;
    return map;
}

// "COM3", "com 3" and "3" all name port 3; anything else is 0.
int portNumberOfKey(QString key)
{
    key = key.trimmed();
    if (key.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        key = key.mid(3).trimmed();
    bool ok = false;
    const int n = key.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The first matching line with an absolute path wins; a match with any other path is passed over
// and the search goes on. A file that cannot be opened gives the same empty result as no match, so
// the caller falls back to the pattern.
QString deviceFromFile(int portNumber)
{
    QFile file(serialDeviceFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // "COM3=/dev/ttyUSB0" has its "=" at 4, and the key before it gives 3. An unreadable key
        // gives 0, which matches no port.
        if (eq <= 0 || portNumberOfKey(line.left(eq)) != portNumber)
            continue;
        const QString device = line.mid(eq + 1).trimmed();
        if (device.startsWith(QLatin1Char('/')))
            return device;
    }
    return QString();
}

} // namespace

QString serialDeviceFile()
{
    return resolveCaseBlind(programFolder(), QStringLiteral("serialports.txt"));
}

QString serialDeviceFor(int portNumber)
{
    if (portNumber < 1)
        return QString();
    const auto it = overrides().constFind(portNumber);
    if (it != overrides().constEnd())
        return it.value();
    const QString fromFile = deviceFromFile(portNumber);
    if (!fromFile.isEmpty())
        return fromFile;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

void setSerialDeviceOverride(int portNumber, const QString& device)
{
    if (device.isEmpty())
        overrides().remove(portNumber);
    else
        overrides().insert(portNumber, device);
}

void clearSerialDeviceOverrides()
{
    overrides().clear();
}
