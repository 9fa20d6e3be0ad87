/*
 * Finds a Chromium binary and runs it headless as a child process, taking the DOM text it prints
 * on standard output as the result. chromiumDom() looks the program up again at each call and
 * nothing is kept between calls, so a test may change the environment variable from one call to
 * the next.
 */
#include "chromiumdom.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

QString chromiumPath()
{
    // A set variable is final: if it names nothing executable the result is empty, with no
    // fallback to the PATH.
    if (qEnvironmentVariableIsSet("CORVALEN_TEST_CHROMIUM")) {
        const QString named = qEnvironmentVariable("CORVALEN_TEST_CHROMIUM");
        return QFileInfo(named).isExecutable() ? named : QString();
    }
    const QString found = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (!found.isEmpty())
        return found;
    return QFileInfo(QStringLiteral("/usr/bin/chromium")).isExecutable() ? QStringLiteral("/usr/bin/chromium")
                                                                         : QString();
}

bool chromiumRequired()
{
    if (!qEnvironmentVariableIsSet("CI"))
        return false;
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    // CI set to an empty text still counts as CI, since that is neither "false" nor "0".
    return ci != QLatin1String("false") && ci != QLatin1String("0");
}

QString chromiumDom(const QString& file, QString& why, bool& missing)
{
    missing = false;
    const QString chromium = chromiumPath();
    if (chromium.isEmpty()) {
        why = QStringLiteral("Chromium is not installed (Debian package chromium).");
        missing = true;
        return QString();
    }
    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir profile;
    QProcess p;
    p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                       QStringLiteral("--user-data-dir=") + profile.path(), QStringLiteral("--dump-dom"),
                       QUrl::fromLocalFile(file).toString()});
    if (!p.waitForFinished(60000)) {
        // A script of the page that runs (an alert) keeps the page from finishing.
        p.kill();
        // Collects the killed child before the QProcess and its profile folder are destroyed.
        p.waitForFinished();
        why = QStringLiteral("Chromium did not finish loading the page.");
        return QString();
    }
    if (p.exitCode() != 0) {
        why = QStringLiteral("Chromium failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
