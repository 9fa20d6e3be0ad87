/*
 * Resolves a port name to a target text and sends raw bytes there. The target's first character
 * picks the route: "/" opens it as a file, anything else becomes the queue name of an lp process,
 * which blocks the caller until it ends or a wait runs out.
 */
#include "common/lptport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include "platform/paths.h"

namespace
{

QString normalPort(const QString& port)
{
    // Accepts "lpt2:" as well as "LPT2"; both become "LPT2", the form used as the settings key.
    static const QRegularExpression re(QStringLiteral("^LPT([1-3]):?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(port.trimmed());
    return m.hasMatch() ? QStringLiteral("LPT") + m.captured(1) : QString();
}

} // namespace

QString lptTarget(const QString& port)
{
    const QString p = normalPort(port);
    if (p.isEmpty())
        return QString();
    QSettings settings(QDir(programFolder()).filePath(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
    // The port's digit less one gives the device number: LPT2 falls back to /dev/lp1.
    const QString fallback = QStringLiteral("/dev/lp%1").arg(p.right(1).toInt() - 1);
    return settings.value(QStringLiteral("Printing/") + p, fallback).toString().trimmed();
}

bool writeToLpt(const QString& port, const QByteArray& bytes, QString& error)
{
    const QString target = lptTarget(port);
    if (target.isEmpty()) {
        error = QStringLiteral("%1 is not a printer port.").arg(port);
        return false;
    }
    if (target.startsWith(QLatin1Char('/'))) {
        QFile device(target);
        // Append keeps WriteOnly from truncating a target that is a regular file. A short write
        // counts as a failure too.
        if (!device.open(QIODevice::WriteOnly | QIODevice::Append) || device.write(bytes) != bytes.size()) {
            error = QStringLiteral("The printer port %1 (%2) cannot be written: %3")
                        .arg(normalPort(port), target, device.errorString());
            return false;
        }
        return true;
    }
    // A print queue: the name is one argument of lp, never part of a command line.
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), target, QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-")});
    if (!lp.waitForStarted(5000)) {
        error = QStringLiteral("The print queue %1 cannot be reached.").arg(target);
        return false;
    }
    lp.write(bytes);
    // lp reads its input up to the end, so without this it would keep waiting and the wait below
    // would run out.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        error = QStringLiteral("The print queue %1 refused the printout: %2")
                    .arg(target, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}
