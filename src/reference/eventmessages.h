#pragma once

#include "platform/gridarray.h"

#include <QString>
#include <QStringList>

#include <array>

// The event messages (table messages: one row per event number, three texts of 35 characters) and
// the commands of the "Event Messages" window. No widgets: the window shows the event list of
// fillMessageGrid and the three texts of the chosen event.

namespace messagesmsg
{
inline constexpr const char* Caption = "Event Messages";
inline constexpr const char* SureTitle = "Sure?";
inline constexpr const char* Sure = "Are you ABSOLUTELY sure you wish to remove ALL messages from ALL events?";
inline constexpr const char* AllRemoved = "Messages all removed";
inline constexpr const char* RemindersTitle = "Reminders";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* EraseTitle = "Erase?";
inline constexpr const char* Exists = "File %1 already exists!\r\rOK to erase existing file?";
inline constexpr const char* ChooseAnother = "File %1 already exists, choose another location.";
inline constexpr const char* Exported =
    "File exported as: %1.\r\rThis file may be imported by Corvalen or loaded into a spread sheet for editing.";
inline constexpr const char* NoMessages = "No messages entered yet!";
inline constexpr const char* NotSaved = "The event messages";
inline constexpr const char* FileNotWritten =
    "The file %1 could not be written: the disk may be full, or the folder read-only.";
inline constexpr const char* FileNotRead = "The file %1 could not be read.";
inline constexpr const char* NotImported = "%1 line(s) of the file were not imported.";
inline constexpr const char* Template = "zarnmessages";
inline constexpr int MessageLength = 35;
} // namespace messagesmsg

using MessageTexts = std::array<QString, 3>;

// Opening: a row of three single blanks for every event number that has none. False when it failed
// (reported).
bool addMissingMessageRows();
// The event list (FillEventList lines, element 0 empty) and the grid rows made of it: one per line
// whose number is above 0, column 0 the number, column 1 the description.
void fillMessageGrid(QStringList& lines, GridArray& rows);
// "EV# " + one blank + the event's heading.
QString messageHeading(int event);
// The event's three messages as stored; false when it has no row.
bool getMessages(int event, MessageTexts& texts);
// Writes the three texts into the event's (first) row; nothing when it has none. False when the
// write failed (reported).
bool saveMessages(int event, const MessageTexts& texts);

// The commands; each false when refused, cancelled or failed (told to the director).
bool clearAllMessagesAsked();
bool exportMessages();
bool importMessages();
bool printMessages(const QStringList& lines);

// The file an export writes for the chosen path: its extension (or none) becomes ".txt".
QString messageExportPath(const QString& chosen);
