/*
 * Checks the three small functions behind the meet list without any files: meetListLine lays out
 * one line, meetStartDate turns a stored value into a date, and meetListCaption words the progress
 * text. An unreadable date travels as an invalid QDate from meetStartDate into meetListLine, which
 * prints a fixed date for it.
 */
#include "qstringprint.h"
#include "store/meetlist.h"

#include <gtest/gtest.h>

namespace
{

TEST(MeetListLine, Columns)
{
    const QString line = meetListLine(7, QStringLiteral("Spring Invitational"), QDate(2024, 3, 15),
                                      QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(line, QStringLiteral("DATA7  7    ") + QStringLiteral("Spring Invitational").leftJustified(50) +
                        QStringLiteral("03/15/2024"));
    // The line is 12 columns for folder and number, 50 for the name and 10 for the date.
    EXPECT_EQ(line.size(), 72);
    // A three-digit number fills "DATA123" to its 7 columns, so the number follows without a
    // blank.
    EXPECT_EQ(meetListLine(123, QStringLiteral("Abcd"), QDate(2024, 3, 15), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("DATA123123  ") + QStringLiteral("Abcd").leftJustified(50) +
                  QStringLiteral("15/03/2024"));
    // Short names show the question marks; long names are cut; an unreadable date shows 01/01/2001.
    for (const char* format : {"mm/dd/yyyy", "dd/mm/yyyy"})
        EXPECT_EQ(meetListLine(3, QStringLiteral("Ab"), QDate(), QString::fromLatin1(format)).mid(12),
                  QStringLiteral("??????????????").leftJustified(50) + QStringLiteral("01/01/2001"))
            << format;
    // A cut name touches the date directly; position 50 already holds its first character, 0.
    EXPECT_EQ(meetListLine(3, QString(60, QLatin1Char('n')), QDate(2001, 1, 1), QStringLiteral("mm/dd/yyyy"))
                  .mid(12, 51),
              QString(50, QLatin1Char('n')) + QLatin1Char('0'));
}

TEST(MeetListLine, StartDates)
{
    EXPECT_EQ(meetStartDate(QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0)))), QDate(2024, 3, 15));
    EXPECT_EQ(meetStartDate(QVariant(QStringLiteral("3/15/2024"))), QDate(2024, 3, 15));
    EXPECT_EQ(meetStartDate(QVariant(QStringLiteral("2024-03-15 00:00:00"))), QDate(2024, 3, 15));
    // Dates with points, two-digit years and impossible months give an invalid date instead of a
    // guess.
    for (const char* bad : {"15.03.2024", "1/5/24", "", "13/45/2024", "garbage!!"})
        EXPECT_FALSE(meetStartDate(QVariant(QString::fromLatin1(bad))).isValid()) << bad;
    EXPECT_FALSE(meetStartDate(QVariant()).isValid());
}

TEST(MeetListLine, ProgressCaption)
{
    // The percentage is cut to a whole number, and 0 is printed as nothing: 9 of 999 is below 1,
    // 10 of 999 gives 1, and 500 gives 50.
    EXPECT_EQ(meetListCaption(1, 999), QStringLiteral("Getting Meets   %"));
    EXPECT_EQ(meetListCaption(9, 999), QStringLiteral("Getting Meets   %"));
    EXPECT_EQ(meetListCaption(10, 999), QStringLiteral("Getting Meets   1%"));
    EXPECT_EQ(meetListCaption(500, 999), QStringLiteral("Getting Meets   50%"));
    EXPECT_EQ(meetListCaption(999, 999), QStringLiteral("Getting Meets   100%"));
}

} // namespace
