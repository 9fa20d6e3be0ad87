#include "chromiumdom.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

QString chromiumDom(const QString& file, QString& why, bool& missing)
{
    missing = false;
    QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty() && QFileInfo(QStringLiteral("/usr/bin/chromium")).isExecutable())
        chromium = QStringLiteral("/usr/bin/chromium");
    if (chromium.isEmpty()) {
        why = QStringLiteral("Chromium is not installed (Debian package chromium).");
        missing = true;
        return QString();
    }
    QTemporaryDir profile;
    QProcess p;
    p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                       QStringLiteral("--user-data-dir=") + profile.path(), QStringLiteral("--dump-dom"),
                       QUrl::fromLocalFile(file).toString()});
    if (!p.waitForFinished(60000)) {
        // A script of the page that runs (an alert) keeps the page from finishing.
        p.kill();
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
