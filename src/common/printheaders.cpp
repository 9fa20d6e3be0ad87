/*
 * Lays out the centred heading of text-file printouts and shows a few fixed messages.
 * fileHeaderLines only builds the lines from its arguments; PrintFileHeader supplies name and date
 * from the setup values and writes the lines out.
 */
#include "common/printheaders.h"

#include <QTextStream>

#include <algorithm>

#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"

namespace
{

const char* const SavedMessage = "Your file %1 has been saved";
const char* const SavedTitle = "Successful save...";
const char* const ErrorHelpMessage = "An error has occured in printing due to your system setup.\r\r"
                                     "Please use Windows Explorer to change the name of the\r"
                                     "file in C:\\WINDOWS\\CRYSTAL called P2BDAO.DLL to P2BDAO.OLD.\r\r"
                                     "This will allow you to print without error.";

QString blanks(double count)
{
    // A text wider than the line gives a negative count, which is raised to 0 so the text starts
    // at the left edge.
    return QString(std::max(0, RoundHalfEven(count)), QLatin1Char(' '));
}

} // namespace

QString pageNumberField(int page)
{
    // Right-aligned in three characters: 7 gives two blanks and "7", while 1234 keeps only "234".
    return (QStringLiteral("   ") + QString::number(page)).right(3);
}

QStringList fileHeaderLines(int width, int page, const QString& meetName, const QString& date)
{
    QStringList lines;
    lines << QString();
    lines << blanks((width - meetName.size()) / 2.0) + meetName;
    QString dateLine = blanks((width - date.size()) / 2.0) + date;
    // With width 80 and a ten-character date, 35 blanks, the date, 31 blanks and the
    // three-character page field make 79 columns.
    if (page > 0)
        dateLine += blanks((width - date.size()) / 2.0 - 4) + pageNumberField(page);
    lines << dateLine;
    lines << QString();
    return lines;
}

void PrintFileHeader(QTextStream& file, int width, int page)
{
    const QStringList& setup = meetState().SetupValues;
    // value() yields an empty text when the list is too short.
    const QStringList lines =
        fileHeaderLines(width, page, setup.value(1).trimmed(), setup.value(2).trimmed());
    for (const QString& line : lines)
        file << line << "\r\n";
}

void ShowSaved(const QString& fileName)
{
    MsgBox(QString::fromLatin1(SavedMessage).arg(fileName), vb::Information, QString::fromLatin1(SavedTitle));
}

void PrintEventHeading(int) {}

void PrintErrorHelp()
{
    MsgBox(QString::fromLatin1(ErrorHelpMessage), vb::OKOnly);
}
