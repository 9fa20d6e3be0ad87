/*
 * Declares a modal editor for named lists of event numbers: a name picker, a text box and a grid,
 * with buttons that add, rename, copy, clear or delete a list and insert or remove its rows.
 * Control enters through sequences(), which takes the meet's event count as a limit and hands the
 * chosen name back through its first argument. The click handlers share the row array and the
 * state flags at the end of the class.
 */
#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

class Grid;
class QComboBox;
class QLineEdit;

// "Define / Edit Event Sequences": the older editor of named event sequences (table `sequence`).
// Nothing in the program opens it; sequences() is its entry.
class frmeventsequ : public BaseWindow
{
    Q_OBJECT
public:
    // The widget pointers below have no initialisers, so they hold nothing usable until this
    // constructor has assigned them.
    frmeventsequ();

    // numev: the meet's event count (higher numbers are refused). nme: the name shown at Exit, or
    // empty when the last save stored nothing. Shows the window modally and unloads it.
    void sequences(QString& nme, qint16& numev);
    void getsequence();
    // False when refused (an event number above the meet's count).
    bool SAVESEQUENCE();

    QComboBox* combonames;
    QLineEdit* Text2;
    QPushButton* cmdadd;
    QPushButton* CmdRename;
    QPushButton* CmdCopy;
    QPushButton* CmdDeleteSequence;
    Grid* TDBGrid1;
    QPushButton* cmdclear;
    QPushButton* cmdinsert;
    QPushButton* cmddelete;
    QPushButton* cmdexit;

    static constexpr const char* kCaption = "Define / Edit Event Sequences";
    // The \r is a line break and the word after it starts right behind the escape, so "\renter"
    // shows as a new line beginning with "enter". Keep this in mind when rewording the texts here.
    static constexpr const char* kNote =
        "Enter a name for your sequence, click Add and then\renter the order you wish "
        "the events processed.\r\rSequences are all saved and may be used for "
        "SEEDING,\rHEAT SHEETS and RESULTS.";
    static constexpr const char* kProblem = "Problem finding sequences.";
    static constexpr const char* kCancelled = "Cancelled";
    // %1 takes the meet's event count: for a meet of 40 events the text reads "greater than 40".
    static constexpr const char* kTooHigh =
        "Some of your events have numbers greater than %1 which is\r\rthe number "
        "of events in your meet.\r\r\r   Please edit first and then exit.";
    static constexpr const char* kNoteTitle = "Note";
    static constexpr const char* kNotSaved = "The event sequence";
    static constexpr const char* kRenameHow =
        "To RENAME a sequence, make the sequence the Active sequence\rusing the "
        "pull-down list at the top, then enter the New name\rin the box at the "
        "Right and click RENAME THIS SEQUENCE.";
    // Two markers, filled in order: %1 is the present name and %2 the new one, so swapping the
    // arguments would ask the reverse question.
    static constexpr const char* kRenameQuestion = "Rename %1 as %2?";
    static constexpr const char* kRenameTitle = "Rename?";
    static constexpr const char* kCopyQuestion = "Copy the sequence %1?";
    static constexpr const char* kCopyTitle = "Create a Copy?";
    static constexpr const char* kCopyDone = "Rename the copy to suit your needs";
    static constexpr const char* kDeleteQuestion = "Delete Sequence:\r\r    %1?";
    static constexpr const char* kNotReversible = "Not Reversible";
    static constexpr const char* kClearQuestion = "Clear all entries for this sequence?";
    static constexpr const char* kCaution = "Caution";
    static constexpr const char* kOnly = "Only %1 events in the meet.";
    static constexpr const char* kAtLeastOne = "Event numbers must be 1 or greater.";
    static constexpr const char* kHelpTitle = "Brief Help...";
    static constexpr const char* kHelp = "Just type an event number in the top box and press ENTER. Continue "
                                         "typing any sequence of events you would "
                                         "like to create.\rYou may create many different sequences for heat "
                                         "sheets, results and for scoring.\rAfter "
                                         "entering your sequnce, you may edit it by inserting or deleting "
                                         "event numbers. Sequences are saved as you "
                                         "leave.\rThe current sequence will be the active one.";

protected:
    void load() override;
    // keyCode comes by reference, so an override can change the key as well as read it.
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void fillNames();
    void loadFirst();
    void namesClick(int index);
    void addClick();
    void renameClick();
    void copyClick();
    void deleteSequenceClick();
    void clearClick();
    void insertClick();
    void deleteRowClick();
    void exitClick();
    QStringList places() const;

    // Held by value, so the rows live exactly as long as the window object; a grid given a pointer
    // to them must not outlive it.
    GridArray m_rows;
    // A qint16 like the numev argument, which keeps event numbers and the limit they are compared
    // with in one type.
    qint16 m_numev = 0;
    bool m_loading = false;
    int m_remembered = 0;
    bool m_rename = false;
    bool m_copy = false;
    bool m_saved = false;
};
