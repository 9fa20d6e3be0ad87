/*
 * Declares a modal window with three grids, the buttons that act on them, and the texts of its
 * messages. The grids, buttons and message constants are public, so code outside the class can
 * reach them, while the handlers and the working state stay private. Two protected overrides take
 * over loading and key presses from BaseWindow, and the private handlers share the grid arrays and
 * the row, column and selection numbers kept between events.
 */
#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

class Grid;
class QLabel;

// "Set Event Sequences": the meet's sessions and the event rounds of each, in running order, with
// their sheet format and break. Opened modally by the screens that choose sessions
// (OpenSetSequences); the database is its only output.
class FrmSetSequences : public BaseWindow
{
    Q_OBJECT
public:
    FrmSetSequences();

    void SetTDBGridEvents();
    void SetTDBGRIDlist();
    void SetGridSequence();

    // These pointers have no initial value here, so none may be read before the constructor has
    // set it.
    Grid* TDBGridEvents;
    Grid* TDBGridList;
    Grid* TDBGridSequence;
    QLabel* Label4;
    QPushButton* CmdAllEvents;
    QPushButton* CmdAdd;
    QPushButton* CmdEdit;
    QPushButton* CmdDelete;
    QPushButton* CmdHelp;
    QPushButton* CmdExit;

    static constexpr const char* kCaption = "Set Event Sequences";
    static constexpr const char* kNotPermitted = "Not Permitted";
    // Ends in a blank because a sequence number has to follow directly.
    static constexpr const char* kAlreadyPlaced = "This event and round is already in sequence # ";
    static constexpr const char* kOneSequence = "Events can only be in ONE sequence.";
    static constexpr const char* kPrelimsAndFinals =
        "Cannot have Prelims and Finals of the same event in the same sequence.\r\r"
        "Place Prelims in one sequence and Finals in another.";
    static constexpr const char* kReminder = "Reminder";
    static constexpr const char* kCreateFirst = "Create a sequence into which events may then be added.";
    static constexpr const char* kCreateForAll = "Create sequence to accept these events first.";
    static constexpr const char* kSure = "SURE?";
    static constexpr const char* kDeleteTitle = "Delete?";
    static constexpr const char* kChangeNotSaved = "The change to the sessions";
    // The %1 is a QString::arg placeholder; shown without the substitution, the user would see it
    // literally.
    static constexpr const char* kDeleteQuestion =
        "Ready to delete sequence # %1?\r\rThis can only be re-entered manually.";
    static constexpr const char* kHelpTitle = "Reminders";
    // Returns a reference, so the text must outlive the call and cannot be a temporary.
    static const QString& helpText();

protected:
    void load() override;
    void keyPress(int& keyAscii) override;

private:
    void selectSessionRow(int row);
    void eventsDblClick();
    void sequenceDblClick();
    void allEventsClick();
    void addClick();
    void editClick();
    void deleteClick();
    void exitClick();
    QString changeText() const;
    // newValue and cancel are references: through them the handler can replace the typed value or
    // refuse the edit, while oldValue is read-only.
    void sequenceBeforeUpdate(int row, int col, const QVariant& oldValue, QVariant& newValue, bool& cancel);

    GridArray m_events;
    GridArray m_list;
    GridArray m_sequence;
    qint16 m_selected = 0;
    int m_roundCount = 0;
    int m_savedRow = 0;
    int m_savedCol = 0;
    qint32 m_dbid = 0;
};
