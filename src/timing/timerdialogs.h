#pragma once

#include <QString>

// The logic of two small timer dialogs: the Colorado console's event list (frmtinfo) and the folder
// of the IST timer files (frmimportist).

namespace tinfomsg {
inline constexpr const char* Caption = "Colorado Timer Information";
inline constexpr const char* Lists =
    "The Colorado Timer stores 8 event lists. 2-7 are for up to 100 events and 8 && 9 for up to  500 events.";
inline constexpr const char* ChooseNumber = "Choose the NUMBER of the event list for this meet:";
inline constexpr const char* ChooseName = "Choose a NAME for this event list:";
inline constexpr const char* Reenter = "Reenter";
inline constexpr const char* BigList = "You must choose list #8 or #9 for over 100 events.";
inline constexpr const char* Range = "Choose a list from 2 to 9";
inline constexpr const char* NoName = "Enter a NAME for this list.";
inline constexpr const char* Cancelled = "9999";
} // namespace tinfomsg

// "&OK" of frmtinfo on the event count (Text1), the list number and the list name, with its
// message: BigList (the window empties the list number), Range, NoName, or Accepted.
enum class ColoradoListCheck { Accepted, BigList, Range, NoName };
ColoradoListCheck checkColoradoList(const QString& eventCount, const QString& list, const QString& name);

namespace istfoldermsg {
inline constexpr const char* Caption = "Location of IST Files";
inline constexpr const char* FolderLabel = " Current Directory:  ";
inline constexpr const char* ChooserTitle = "C:\\";
} // namespace istfoldermsg

// The folder the IST folder list starts at: element 46 when it names an existing folder, else the
// meet's folder.
QString proposedIstFolder();

// "&OK" of frmimportist: the folder as stored (no closing separator) in element 46, the setup saved;
// returns what was stored.
QString storeIstFolder(const QString& folder);

// The system's folder chooser the dialog opens when it loads; its pick is only shown.
void showIstChooserPick(const QString& start);
