/*
 * Reads and writes whole files as bytes for the store tests and answers the program's prompts from
 * a script. The line helpers build on the byte helpers, so text passes as Latin-1 and line ends
 * are explicit CR LF bytes on every platform.
 */
#include "storetestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray readBytes(const QString& file)
{
    QFile f(file);
    // A file that can't be opened reads as empty, so callers can't tell it from an empty one.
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
    // "a\r\nb\r\n" splits into "a", "b" and ""; one empty piece goes, so a blank last line stays.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int RecordingPrompts::msgBox(const QString& prompt, int style, const QString& title)
{
    messages.append({prompt, style, title});
    // Scripted answers are used up in order and returned unchecked against the buttons shown.
    if (!answers.isEmpty())
        return answers.takeFirst();
    // The low three bits of style choose the buttons: YesNo gives Yes, or No when DefaultButton2
    // is set too.
    const int buttons = style & 7;
    const bool second = style & vb::DefaultButton2;
    switch (buttons) {
    case vb::OKCancel:
        return second ? vb::Cancel : vb::OK;
    case vb::YesNo:
    case vb::YesNoCancel:
        return second ? vb::No : vb::Yes;
    default:
        return vb::OK;
    }
}
