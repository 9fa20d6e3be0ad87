/*
 * Shows the meet's time standards as an editable grid and runs the dialogs that add or edit one.
 * Typed times go to the work rows behind the grid. The add, delete, edit and print commands first
 * save those rows and stop if that fails; when the work is done, the grid is rebuilt so that its
 * columns match the stored standards. m_g carries the names and the count from one rebuild to the
 * next save, and it ties a column number to a standard. The dialogs leave checking and storing to
 * free functions and, apart from Cancel, close themselves only when those return true.
 */
#include "reference/ui/frmtimestandard.h"

#include "common/ui/storedtext.h"
#include "platform/gridsource.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reference/ui/gridedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

const QColor kLightGreen(128, 255, 128);

// The six type options in Frame1, "<= SCY" chosen.
void addTypeOptions(QGroupBox* frame, QGridLayout* layout, int firstRow, QRadioButton* options[7])
{
    // Two options to a row: type 5 goes to row firstRow + 2, column 0, and type 6 beside it.
    // Element 0 is not set, so that the index is the type number.
    for (int t = 1; t <= 6; ++t) {
        options[t] = ctl::option(frame, QStringLiteral("OptStandardType"), t, standardTypeCaption(t));
        layout->addWidget(options[t], firstRow + (t - 1) / 2, (t - 1) % 2);
    }
    options[1]->setChecked(true);
}

void capitals(int& keyAscii)
{
    // Only the letters a to z are changed, each by 32 (97 becomes 65); digits, signs and control
    // keys pass as they are.
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 'a' - 'A';
}
} // namespace

// Reads the array filled by addTypeOptions and skips null elements. It does not return 0, which
// the edit dialog keeps for a display-only standard; with nothing checked the answer is type 1.
int chosenStandardType(QRadioButton* const options[7])
{
    for (int t = 1; t <= 6; ++t)
        if (options[t] && options[t]->isChecked())
            return t;
    return 1;
}

// ---- the screen

frmtimestandard::frmtimestandard()
{
    setObjectName(QStringLiteral("frmtimestandard"));
    setWindowTitle(S(standardsmsg::Caption));
    auto* top = new QVBoxLayout(this);
    top->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Enter/Edit Time Standards for your meet:")));
    top->addWidget(ctl::label(this, QStringLiteral("Label2"),
                              QStringLiteral("(Enter DIGITS ONLY, last digit is the HUNDREDTHS Place)")));
    auto* row = new QHBoxLayout;
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    TDBGrid1->setMinimumHeight(twipsToPixels(4500));
    row->addWidget(TDBGrid1);
    auto* buttons = new QVBoxLayout;
    // The assignment inside the call stores the member pointer while the button is placed, so the
    // order of these lines is the order on the screen.
    buttons->addWidget(cmdAdd = ctl::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add a New Standard")));
    buttons->addWidget(cmdDelete = ctl::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete a Standard")));
    buttons->addWidget(cmdRename = ctl::button(this, QStringLiteral("cmdRename"), QStringLiteral("&Edit a Standard")));
    buttons->addWidget(CmdPrint = ctl::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print")));
    buttons->addWidget(CmdImport = ctl::button(this, QStringLiteral("CmdImport"), QStringLiteral("&Import Cuts")));
    buttons->addWidget(CmdExport = ctl::button(this, QStringLiteral("CmdExport"), QStringLiteral("Export Cuts")));
    buttons->addWidget(cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit")));
    buttons->addStretch();
    row->addLayout(buttons);
    row->addStretch();
    top->addLayout(row, 1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmtimestandard::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmtimestandard::cmdDelete_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmtimestandard::cmdRename_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmtimestandard::CmdPrint_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmtimestandard::cmdexit_Click);
    // "&Import Cuts" and "Export Cuts" do nothing: the standards have no exchange file.
    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [](int, int col, const QVariant&, QVariant& value, bool&) {
                // Columns 3 to 8 hold the times. The rule's result replaces the typed text, so a
                // refused entry leaves the cell empty and not with the bad time.
                if (col >= FirstStandardColumn && col < FirstStandardColumn + MaxStandards)
                    value = standardTimeRule(value.toString());
            });
    connect(TDBGrid1, &Grid::keyDown, this, [](int& keyCode, Qt::KeyboardModifiers) {
        // Enter is turned into the Down key, which leads to the next event in the same standard.
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
            keyCode = Qt::Key_Down;
    });
    // Remembers the column for the Edit command, which tests CurrentColumn and does not ask the
    // grid.
    connect(TDBGrid1, &Grid::rowColChange, this, [this](int, int) { CurrentColumn = TDBGrid1->col(); });
    // A cell that could not be written to the work rows is reported at once, with the grid's own
    // message after the prefix.
    connect(TDBGrid1, &Grid::updateFailed, this, [](int, int, const QString& message) {
        MsgBox(S(standardsmsg::NotSaved) + QStringLiteral(": ") + message, vb::Exclamation);
    });
}

void frmtimestandard::load()
{
    centerForm();
    // Lets the window see F1 before the grid does.
    setKeyPreview(true);
    SetGrid();
    // The help comes up at each load, not just on F1, and after the grid has been filled.
    help();
}

// Makes the grid anew from the stored standards, so unsaved times must be saved before it is
// called. It runs at load and after the commands that may have changed a name, a type or the
// number of standards.
void frmtimestandard::SetGrid()
{
    // The :: picks the free function of the same name. It must come first, because it fills m_g,
    // from which the columns below take their captions and number.
    TDBGrid1->setSource(::SetGrid(m_g));
    std::vector<GridColumn> columns{GridColumn(QStringLiteral("EV#"), 400).withReadOnly(),
                                    GridColumn(QStringLiteral("Sub"), 400).withReadOnly(),
                                    GridColumn(QStringLiteral("Event"), 2500).withReadOnly()};
    // Width in twips: 400 + 400 + 2500 for the three fixed columns, then 1000 for each standard
    // shown. With two standards and the 500 added at the end, the grid gets 5800.
    int width = 3300;
    for (int k = 1; k <= MaxStandards; ++k) {
        // All six time columns are made and the unused ones hidden, so standard k stays in column
        // k + 2. The test also guards the name list, which is read only up to StandardCount.
        const bool shown = k <= m_g.StandardCount;
        columns.push_back(GridColumn(shown ? m_g.StandardNames.at(k) : QString(), 1000, Qt::AlignRight | Qt::AlignVCenter)
                              .withHidden(!shown));
        if (shown)
            width += 1000;
    }
    // The 9 columns so far are filled up with 18 hidden read-only ones to the fixed 27.
    while (int(columns.size()) < StandardGridColumns)
        columns.push_back(GridColumn().withHidden().withReadOnly());
    // The loop variable is a reference, so the colour goes to the columns in the vector and not to
    // copies.
    for (GridColumn& c : columns)
        c.withBack(kLightGreen);
    TDBGrid1->setColumns(columns);
    TDBGrid1->setFixedWidth(twipsToPixels(width + 500));
}

// Commits the open cell first; otherwise the time being typed would still be in the editor and not
// in the rows that ::SaveCuts reads. On false the caller must stop, and the failure has already
// been reported.
bool frmtimestandard::SaveCuts()
{
    commitOpenCell(TDBGrid1);
    return ::SaveCuts(m_g);
}

void frmtimestandard::help()
{
    standardsHelp();
}

void frmtimestandard::cmdAdd_Click()
{
    // Saving comes before the dialog because the SetGrid at the end rebuilds the work rows, and
    // times not yet stored would be lost.
    if (!SaveCuts())
        return;
    FrmAddACut* dialog = form<FrmAddACut>();
    runModal(dialog);
    // ADD and Cancel unload the dialog themselves; this takes care of one that is still loaded
    // after the modal run.
    if (dialog->isLoaded())
        dialog->unloadWindow();
    // Runs after Cancel too, since the dialog's outcome is not passed back.
    SetGrid();
}

void frmtimestandard::cmdDelete_Click()
{
    if (!SaveCuts())
        return;
    const int col = TDBGrid1->col();
    // With two standards, columns 3 and 4 are accepted and 5 is refused. The fixed columns and the
    // hidden ones have no standard to delete.
    if (col < FirstStandardColumn || col >= FirstStandardColumn + std::min(m_g.StandardCount, MaxStandards)) {
        MsgBox(S(standardsmsg::ClickColumnFirst), vb::Information, S(standardsmsg::NoteTitle));
        return;
    }
    // SetGrid used the standard's name as the caption, so the caption identifies the standard.
    // When the deletion did not take place, the grid is left as it is.
    if (deleteStandardAsked(TDBGrid1->columnSpec(col).caption))
        SetGrid();
}

void frmtimestandard::cmdRename_Click()
{
    if (!SaveCuts())
        return;
    // The same range as in Delete, with an inclusive end: two standards give 2 + 3 - 1 = 4 as the
    // last valid column.
    if (CurrentColumn < FirstStandardColumn ||
        CurrentColumn > std::min(m_g.StandardCount, MaxStandards) + FirstStandardColumn - 1) {
        MsgBox(S(standardsmsg::ClickBeforeEdit), vb::Information, S(standardsmsg::ReminderTitle));
        return;
    }
    // Names count from 1 while the time columns start at 3, so column 3 gives name 1 and column 5
    // gives name 3. A copy is taken because Loader wants a reference it may change.
    QString name = m_g.StandardNames.at(CurrentColumn - FirstStandardColumn + 1);
    if (!editStandardAsked(name))
        return;
    // Loader returns only after the dialog has closed, so the rebuild below picks up a new name or
    // type.
    form<FrmEditCut>()->Loader(name);
    SetGrid();
}

void frmtimestandard::CmdPrint_Click()
{
    if (!SaveCuts())
        return;
    // The result is not needed, since the grid is rebuilt in either case.
    printStandards();
    SetGrid();
}

// Only the open cell is committed here; leaveStandards does the saving itself. On false, both the
// Exit button and the close box keep the window open.
bool frmtimestandard::leave()
{
    commitOpenCell(TDBGrid1);
    return leaveStandards(m_g);
}

void frmtimestandard::cmdexit_Click()
{
    if (leave())
        unloadWindow();
}

void frmtimestandard::queryUnload(bool& cancel, int unloadMode)
{
    // The close box runs Exit; a close by code runs nothing.
    if (unloadMode == vb::FormControlMenu && !leave())
        cancel = true;
}

void frmtimestandard::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_F1)
        return;
    // The caller gets 0 back in place of F1.
    keyCode = 0;
    help();
}

// ---- the add dialog

FrmAddACut::FrmAddACut()
{
    setObjectName(QStringLiteral("FrmAddACut"));
    setWindowTitle(S(standardsmsg::AddCaption));
    auto* top = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(ctl::label(this, QStringLiteral("Label4"), QStringLiteral("Add a new Time Standard NAMED: ")));
    nameRow->addWidget(TxtName = ctl::textBox(this, QStringLiteral("TxtName")));
    // Typing stops at 12 characters, the same limit as in the edit dialog.
    TxtName->setMaxLength(StandardNameLength);
    storedText(TxtName, QStringLiteral("cuts"), QStringLiteral("Name"), QStringLiteral("Time Standard Name"));
    top->addLayout(nameRow);
    for (const auto& [name, text] :
         {std::pair{"Label1", "Time standards may be used in two ways."},
          std::pair{"Label2", "Entering a time standard for an event will mean that the time standard will show as "
                              "part of the Event Header on the heat sheets and results and all swimmers equalling or "
                              "bettering the time will be marked."},
          std::pair{"Label3", "Time standards may be used to filter meet entries so that only those faster or slower "
                              "than a particular time standard is permitted to enter a particular event.  Times "
                              "marked as  <=SCY (Less Than or Equal), for example, will mean that only those with a "
                              "time faster than or equal to  the listed Short Course Yard time standard are "
                              "permitted in the event.  Time standards marked as  >SCM (Greater Than)  would only "
                              "permit those slower than the listed time standard to enter such an event."}}) {
        QLabel* l = ctl::label(this, S(name), S(text));
        // Without word wrap a label would ask for its whole paragraph on one line and stretch the
        // dialog.
        l->setWordWrap(true);
        l->setMinimumWidth(twipsToPixels(6000));
        top->addWidget(l);
    }
    QGroupBox* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Entry Filter Time Standard"));
    auto* fl = new QGridLayout(frame);
    fl->addWidget(ChkShow = ctl::checkBox(frame, QStringLiteral("ChkShow"),
                                          QStringLiteral("Include on Heat Sheets and Results")),
                  0, 0, 1, 2);
    fl->addWidget(ChkEntryFilter = ctl::checkBox(frame, QStringLiteral("ChkEntryFilter"),
                                                 QStringLiteral("Use as an ENTRY FILTER")),
                  1, 0, 1, 2);
    addTypeOptions(frame, fl, 2, OptStandardType);
    top->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&ADD")));
    buttons->addWidget(CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")));
    top->addLayout(buttons);
    setCancelButton(CmdCancel);
    // The director's mouse click on the box enables or disables the types.
    onMouseRelease(ChkEntryFilter, [this] {
        for (int t = 1; t <= 6; ++t)
            OptStandardType[t]->setEnabled(ChkEntryFilter->isChecked());
    });

    connect(CmdOK, &QPushButton::clicked, this, [this] {
        // A refused standard leaves the dialog open with the name and type still in place to be
        // corrected.
        if (addStandard(TxtName->text(), chosenStandardType(OptStandardType)))
            unloadWindow();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void FrmAddACut::load()
{
    setKeyPreview(true);
    // Setting the box from code is not a mouse click, so the handler above does not run, and the
    // options have to be enabled separately.
    ChkEntryFilter->setChecked(false);
    for (int t = 1; t <= 6; ++t)
        OptStandardType[t]->setEnabled(true);
    OptStandardType[1]->setChecked(true);
}

void FrmAddACut::keyPress(int& keyAscii)
{
    // Works on each key as it arrives, so names are typed in capitals; the key preview brings the
    // keys here before the text box gets them.
    capitals(keyAscii);
}

// ---- the edit dialog

FrmEditCut::FrmEditCut()
{
    setObjectName(QStringLiteral("FrmEditCut"));
    setWindowTitle(S(standardsmsg::EditCaption));
    setKeyPreview(true);
    auto* top = new QVBoxLayout(this);
    auto* names = new QGridLayout;
    names->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Current Time Standard Name:")), 0, 0);
    names->addWidget(LblCurrentName = ctl::label(this, QStringLiteral("LblCurrentName"), QString()), 0, 1);
    names->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Change this name to:")), 1, 0);
    names->addWidget(TxtNewName = ctl::textBox(this, QStringLiteral("TxtNewName")), 1, 1);
    TxtNewName->setMaxLength(StandardNameLength);
    storedText(TxtNewName, QStringLiteral("cuts"), QStringLiteral("Name"),
               QStringLiteral("Time Standard Name"));
    top->addLayout(names);
    QLabel* l3 = ctl::label(this, QStringLiteral("Label3"),
                            QStringLiteral("Change the characteristics of this Time Standard by making the choices "
                                           "below and clicking EDIT."));
    l3->setWordWrap(true);
    top->addWidget(l3);
    top->addWidget(ChkTimeStandard = ctl::checkBox(this, QStringLiteral("ChkTimeStandard"), S(standardsmsg::DisplayOnly)));
    QGroupBox* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Entry Filter Time Standard"));
    auto* fl = new QGridLayout(frame);
    fl->addWidget(ChkEntryFilter = ctl::checkBox(frame, QStringLiteral("ChkEntryFilter"),
                                                 QStringLiteral("Use as an ENTRY FILTER")),
                  0, 0, 1, 2);
    ChkEntryFilter->setChecked(true);
    fl->addWidget(ChkShow = ctl::checkBox(frame, QStringLiteral("ChkShow"),
                                          QStringLiteral("Include on Heat Sheets and Results")),
                  1, 0, 1, 2);
    addTypeOptions(frame, fl, 2, OptStandardType);
    top->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdEdit = ctl::button(this, QStringLiteral("CmdEdit"), QStringLiteral("&Save Changes")));
    buttons->addWidget(CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")));
    top->addLayout(buttons);
    setCancelButton(CmdCancel);

    connect(CmdEdit, &QPushButton::clicked, this, [this] {
        // A display-only standard keeps type 0 while its box stays ticked.
        const int type = ChkTimeStandard->isChecked() ? 0 : chosenStandardType(OptStandardType);
        // CurrentName is the name found by Loader and tells which standard to change; the text box
        // holds the name it is to have. The dialog stays open when the save returns false.
        if (saveStandardEdit(CurrentName, TxtNewName->text(), type))
            unloadWindow();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

// Fills the dialog and runs it to its end. If the standard has no row, it returns before anything
// is shown. The lookup has to come first, as it supplies CurrentName and CurrentType for the
// controls and the later save.
void FrmEditCut::Loader(QString& name)
{
    if (!loadStandard(name, CurrentName, CurrentType))
        return;
    ChkTimeStandard->setChecked(CurrentType == 0);
    // The test keeps the index within 1 to 6. Type 4 checks option 4; type 0 ticks the
    // display-only box and checks option 1, so that a type is ready if the box is unticked.
    OptStandardType[CurrentType >= 1 && CurrentType <= 6 ? CurrentType : 1]->setChecked(true);
    ctl::showStored(LblCurrentName, CurrentName);
    TxtNewName->setText(CurrentName);
    ChkShow->setChecked(false);
    // Blocks until the dialog closes, so the controls must be filled before this call.
    runModal(this);
    if (isLoaded())
        unloadWindow();
}

void FrmEditCut::keyPress(int& keyAscii)
{
    capitals(keyAscii);
}
