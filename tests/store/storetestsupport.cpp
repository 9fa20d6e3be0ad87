#include "storetestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray readBytes(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void writeSetupLines(const QString& file, const QString& countLine, const QStringList& elements)
{
    QByteArray bytes = countLine.toLatin1() + "\r\n";
    for (const QString& e : elements)
        bytes += e.toLatin1() + "\r\n";
    writeBytes(file, bytes);
}

QStringList crlfLines(const QString& file)
{
    const QString text = QString::fromLatin1(readBytes(file));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
