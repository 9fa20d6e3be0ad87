#pragma once

#include "store/setupelements.h"

#include <QString>

// Element 24, the automatic printing parameters ("Automatic Parameters", frmauto): 20 characters.
namespace AutoPrintOption
{
inline constexpr OptionField PrintLabels{SetupAutoPrintOptions, 1, 1};
inline constexpr OptionField NextEvent{SetupAutoPrintOptions, 2, 1};
inline constexpr OptionField AutomaticMode{SetupAutoPrintOptions, 5, 1};
inline constexpr OptionField IndividualLabels{SetupAutoPrintOptions, 7, 3};
inline constexpr OptionField RelayLabels{SetupAutoPrintOptions, 10, 3};
inline constexpr OptionField Confirmed{SetupAutoPrintOptions, 13, 1};
inline constexpr OptionField BlankLabels{SetupAutoPrintOptions, 14, 1};
inline constexpr int Width = 20;
} // namespace AutoPrintOption

// The dialog's values.
struct AutoPrintValues {
    bool printLabels = false; // Check1(0)
    bool nextEvent = false;   // Check1(1)
    QString individual;       // txtpages
    QString relay;            // txtlabels
    QString blanks;           // txtBlanks
};

namespace autoprint
{
inline constexpr const char* LabelConflict = "Cannot print labels automatically if you are SAVING LABEL in "
                                             "memory.\r\rExit and remove the choice to save "
                                             "labels, then return here to make this choice.";

// The load: element 24 brought to 20 characters and read.
AutoPrintValues load();
// OK (and Esc, and the close box): the choices into element 24 with automatic mode on, the label
// counts copied into element 17, the setup saved. Counts keep their digits only.
void save(const AutoPrintValues& v);
// After a click on either box: with award labels saved in memory (the results screen's box), the
// labels box is cleared with the message.
void labelConflict(AutoPrintValues& v, bool savingLabels);
} // namespace autoprint
