/*
 * Builds the window for the meet's cut lists and passes its choices to the CutScreen logic and
 * back. A command button commits the open grid cell, gathers the controls into a CutScreenValues,
 * lets m_logic change those values, writes them back and rebuilds the grid from the logic's source
 * and layout. Exit takes the same first steps but writes nothing back. Clicks on the option
 * buttons use the same round trip without touching the grid. While values are being written to the
 * controls, m_showing is true, so that the meet type handler does not answer changes made by the
 * code itself.
 */
#include "reference/ui/frmcut.h"

#include "platform/gridsource.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reference/digitsentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Column colour of the grid: red 255, green 128, blue 128.
const QColor CutColour(255, 128, 128);
// Columns 0 and 1 are the event number and the event name, so the lists take columns 2 to 6.
// showGrid must push its columns in that order, because the time check and the Delete and Export
// handlers go by these numbers.
constexpr int FirstListColumn = 2;
constexpr int ListColumns = 5;

// Returns the index of the checked button, not its distance from first, so 0 can stand for "none
// checked" as long as no group starts at 0. The range lets two groups share one vector: 1 to 3 and
// 4 to 7 of OptAwards are asked separately.
int chosen(const QVector<QRadioButton*>& options, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

// The counterpart of chosen: a number outside first to last, such as the 0 that chosen returns,
// clears the group. choose(OptAwards, 4, 7, 0) unchecks buttons 4 to 7 and leaves 1 to 3 as they
// are.
void choose(const QVector<QRadioButton*>& options, int first, int last, int which)
{
    if (which >= first && which <= last) {
        options[which]->setChecked(true);
        return;
    }
    // No choice: the group is left without a selection.
    for (int i = first; i <= last; ++i) {
        // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so the
        // exclusivity is lifted for the call and then put back.
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(false);
        options[i]->setAutoExclusive(true);
    }
}

void fillChooser(QComboBox* box, const QStringList& names, int index)
{
    // Refilling loses the old selection, so the index is set last. An index past the end becomes
    // -1, which selects nothing: with three names, 2 stays 2 and 3 becomes -1.
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(index < box->count() ? index : -1);
}
} // namespace

frmcut::frmcut()
{
    setObjectName(QStringLiteral("frmcut"));
    setWindowTitle(S(cutmsg::Caption));
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    TDBGrid1->setMinimumWidth(twipsToPixels(8900));
    TDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    left->addWidget(TDBGrid1, 1);

    auto* names = new QHBoxLayout;
    left->addLayout(names);
    txtCut = ctl::textBox(this, QStringLiteral("txtCut"));
    txtCut->setMaxLength(8);
    // The box opens only when a command sets nameBoxEnabled in the values; toControls then enables
    // it.
    txtCut->setEnabled(false);
    names->addWidget(txtCut);
    auto* buttons = new QGridLayout;
    left->addLayout(buttons);
    // The table holds the addresses of the member pointers, so the loop can both create a button
    // and store it. Its order is also the layout, four to a row: CmdImport has index 5 and lands
    // in row 1, column 1.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
    } commands[] = {{&cmdAdd, "cmdAdd", "&Add a Cut"},         {&cmdDelete, "cmdDelete", "&Delete Cut"},
                    {&cmdRename, "cmdRename", "&Rename"},      {&CmdMerge, "CmdMerge", "Merge Cuts"},
                    {&CmdExport, "CmdExport", "Export Cuts"},  {&CmdImport, "CmdImport", "&Import Cuts"},
                    {&CmdPrint, "CmdPrint", "&Print/Preview"}, {&cmdexit, "cmdexit", "E&xit"}};
    int b = 0;
    for (const auto& c : commands) {
        *c.button = ctl::button(this, S(c.name), S(c.caption));
        buttons->addWidget(*c.button, b / 4, b % 4);
        ++b;
    }
    auto* merge = new QHBoxLayout;
    left->addLayout(merge);
    Combocut1 = ctl::comboBox(this, QStringLiteral("Combocut1"));
    ComboCut2 = ctl::comboBox(this, QStringLiteral("ComboCut2"));
    merge->addWidget(ctl::label(this, QStringLiteral("Label4"), QStringLiteral("MERGE"), Combocut1));
    merge->addWidget(Combocut1, 1);
    merge->addWidget(ctl::label(this, QStringLiteral("Label5"), QStringLiteral("INTO"), ComboCut2));
    merge->addWidget(ComboCut2, 1);
    ChkSeedormeet = ctl::checkBox(this, QStringLiteral("ChkSeedormeet"),
                                  QStringLiteral("BASE SWIMMER CATEGORY ON THE SEED TIMES"));
    left->addWidget(ChkSeedormeet);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    Frame3 = ctl::frame(this, QStringLiteral("Frame3"), QStringLiteral("Meet Type"));
    auto* f3 = new QVBoxLayout(Frame3);
    // The blank element 0 makes the index equal to the meet type, 1 to 3, as chosen and
    // meetTypeChosen use it.
    const char* meetTypes[] = {"", "NO Action, Just Show and Mark Acheivers", "'A' Meet", "'A-B' Meet"};
    for (int i = 1; i <= 3; ++i) {
        Option1[i] = ctl::option(Frame3, QStringLiteral("Option1"), i, S(meetTypes[i]));
        f3->addWidget(Option1[i]);
    }
    right->addWidget(Frame3);

    FrameAMeet = ctl::frame(this, QStringLiteral("FrameAMeet"), QStringLiteral("'A' Meet"));
    auto* fa = new QVBoxLayout(FrameAMeet);
    ComboACutAMeet = ctl::comboBox(FrameAMeet, QStringLiteral("ComboACutAMeet"));
    fa->addWidget(ctl::label(FrameAMeet, QStringLiteral("Label2"), QStringLiteral("Use this time as the 'A' Cut Time:"),
                             ComboACutAMeet));
    fa->addWidget(ComboACutAMeet);
    right->addWidget(FrameAMeet);
    FrameABMeet = ctl::frame(this, QStringLiteral("FrameABMeet"), QStringLiteral("'A-B' Meet"));
    auto* fab = new QVBoxLayout(FrameABMeet);
    ComboACutABMeet = ctl::comboBox(FrameABMeet, QStringLiteral("ComboACutABMeet"));
    ComboBCutABMeet = ctl::comboBox(FrameABMeet, QStringLiteral("ComboBCutABMeet"));
    fab->addWidget(ctl::label(FrameABMeet, QStringLiteral("Label3(0)"),
                              QStringLiteral("Use this time as the 'A' Cut Time:"), ComboACutABMeet));
    fab->addWidget(ComboACutABMeet);
    fab->addWidget(ctl::label(FrameABMeet, QStringLiteral("Label3(1)"),
                              QStringLiteral("Use this time as the 'B' Cut Time:"), ComboBCutABMeet));
    fab->addWidget(ComboBCutABMeet);
    right->addWidget(FrameABMeet);

    // Fills one frame with options numbered from first, so that two frames can share a vector:
    // first 4 with four captions fills OptAwards[4] to [7]. The vectors must already have their
    // full size, since elements are assigned and not appended. Radio buttons exclude one another
    // only under the same parent, so each frame is a group of its own.
    const auto optionFrame = [&](QGroupBox*& frame, const char* name, const char* caption,
                                 QVector<QRadioButton*>& options, const char* optionName, int first,
                                 const QStringList& captions) {
        frame = ctl::frame(this, S(name), S(caption));
        auto* l = new QVBoxLayout(frame);
        for (int i = 0; i < captions.size(); ++i) {
            options[first + i] = ctl::option(frame, S(optionName), first + i, captions.at(i));
            l->addWidget(options[first + i]);
        }
        right->addWidget(frame);
    };
    optionFrame(FrameAAwards, "FrameAAwards", "Awards 'A' Meet", OptAwards, "OptAwards", 1,
                {QStringLiteral("Awards Only for 'A'"), QStringLiteral("Awards Only for 'B'"),
                 QStringLiteral("Awards for Both Divisions")});
    optionFrame(FrameABAwards, "FrameABAwards", "Awards 'A-B' Meet", OptAwards, "OptAwards", 4,
                {QStringLiteral("Awards Only for 'A'"), QStringLiteral("Awards Only for 'B'"),
                 QStringLiteral("Awards Only for 'C'"), QStringLiteral("Awards for All Divisions")});
    optionFrame(FrameAScore, "FrameAScore", "Scoring for 'A' Meet", Option2, "Option2", 1,
                {QStringLiteral("Score Only 'A' Times"), QStringLiteral("Score Only 'B Times")});
    optionFrame(FrameABScore, "FrameABScore", "Scoring for 'A-B' Meet", Option2, "Option2", 3,
                {QStringLiteral("Score Only 'A' Times"), QStringLiteral("Score Only 'B' Times"),
                 QStringLiteral("Score Only 'C' Times")});
    right->addStretch(1);

    // The change handler of the meet type runs for every change; the mouse steps for the mouse only.
    for (int i = 1; i <= 3; ++i) {
        // toggled comes from the button that goes off as well as from the one that goes on; only
        // the latter carries the new type. The m_showing test stops toControls from starting the
        // logic again when it checks an option.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || m_showing)
                return;
            CutScreenValues v = fromControls();
            m_logic.meetTypeChosen(v, i);
            toControls(v);
        });
        onMouseRelease(Option1[i], [this, i] {
            CutScreenValues v = fromControls();
            m_logic.meetTypeReleased(v, i);
            toControls(v);
        });
    }
    // Options 1 to 3 belong to the 'A' meet and 4 to 7 to the 'A-B' meet, but they share this
    // handler. The flag is true for awards and false for the scoring options below.
    for (int i = 1; i <= 7; ++i)
        onMouseRelease(OptAwards[i], [this] {
            CutScreenValues v = fromControls();
            m_logic.awardsOrScoringReleased(v, true);
            toControls(v);
        });
    for (int i = 1; i <= 5; ++i)
        onMouseRelease(Option2[i], [this] {
            CutScreenValues v = fromControls();
            m_logic.awardsOrScoringReleased(v, false);
            toControls(v);
        });
    // The values go in as a temporary, so nothing is written back to the controls here.
    onMouseRelease(ChkSeedormeet, [this] { m_logic.seedTimesReleased(fromControls()); });

    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [](int, int col, const QVariant&, QVariant& newValue, bool&) {
                // Replacing newValue changes what the grid stores for the cell. The result of the
                // check takes the place of the typed text, in columns 2 to 6 only.
                if (col >= FirstListColumn && col < FirstListColumn + ListColumns)
                    newValue = checkDigitsOnlyTime(newValue.toString());
            });
    connect(TDBGrid1, &Grid::keyDown, this, [](int& keyCode, Qt::KeyboardModifiers) {
        // keyCode is a reference, so Enter acts as the Down key and times can be typed one below
        // the other.
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
            keyCode = Qt::Key_Down;
    });

    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        run(&CutScreen::cmdAdd);
        // run has already copied the command's values to the controls, so the box is enabled here
        // only if the logic wants a name typed.
        if (txtCut->isEnabled())
            txtCut->setFocus();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        // Only the row changes. The column must stay, because fromControls passes it to the
        // command as v.column. An empty grid has no cell 0 to go to.
        if (TDBGrid1->col() >= FirstListColumn && TDBGrid1->rowCount() > 0)
            TDBGrid1->setCurrentCell(0, TDBGrid1->col());
        run(&CutScreen::cmdDelete);
    });
    connect(cmdRename, &QPushButton::clicked, this, [this] {
        run(&CutScreen::cmdRename);
        if (txtCut->isEnabled())
            txtCut->setFocus();
    });
    connect(CmdMerge, &QPushButton::clicked, this, [this] { run(&CutScreen::CmdMerge); });
    connect(CmdExport, &QPushButton::clicked, this, [this] {
        // As for Delete, the first row of the same column becomes current before the command reads
        // the column.
        if (TDBGrid1->col() >= FirstListColumn && TDBGrid1->rowCount() > 0)
            TDBGrid1->setCurrentCell(0, TDBGrid1->col());
        run(&CutScreen::CmdExport);
    });
    connect(CmdImport, &QPushButton::clicked, this, [this] { run(&CutScreen::CmdImport); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { run(&CutScreen::CmdPrint); });
    connect(cmdexit, &QPushButton::clicked, this, [this] {
        // The exit has already run, and FormCode is not the close box's mode, so queryUnload does
        // not run it a second time.
        if (runExit())
            unloadWindow(vb::FormCode);
    });
}

void frmcut::load()
{
    centerForm();
    setKeyPreview(true);
    CutScreenValues v = fromControls();
    v.meetType = 1;
    // Called directly, because toControls checks the option with m_showing set and the toggled
    // handler then does nothing.
    m_logic.meetTypeChosen(v, 1);
    // A freshly loaded window has no awards or scoring choice yet.
    v.awardsA = v.scoringA = 0;
    toControls(v);
    // open works on the values shown so far; the second toControls below brings its results to the
    // controls, and showGrid comes last because it needs the layout and source of the opened
    // logic.
    m_logic.open(v);
    toControls(v);
    showGrid();
}

// A snapshot of the controls. The logic works on this copy, so a change it makes is seen only
// after toControls.
CutScreenValues frmcut::fromControls() const
{
    CutScreenValues v;
    v.meetType = chosen(Option1, 1, 3);
    // currentIndex is -1 when nothing is selected, and toControls accepts that value back
    // unchanged.
    v.aCutAMeet = ComboACutAMeet->currentIndex();
    v.aCutABMeet = ComboACutABMeet->currentIndex();
    v.bCutABMeet = ComboBCutABMeet->currentIndex();
    v.awardsA = chosen(OptAwards, 1, 3);
    v.awardsAB = chosen(OptAwards, 4, 7);
    v.scoringA = chosen(Option2, 1, 2);
    v.scoringAB = chosen(Option2, 3, 5);
    v.seedTimes = ChkSeedormeet->isChecked();
    v.nameBox = txtCut->text();
    v.nameBoxEnabled = txtCut->isEnabled();
    v.column = TDBGrid1->col();
    v.merge1 = Combocut1->currentText();
    v.merge2 = ComboCut2->currentText();
    // isVisible would be false for a frame while the window itself is not on screen, as during
    // load. isHidden gives the frame's own state, so what toControls set is read back.
    v.frameAMeet = !FrameAMeet->isHidden();
    v.frameABMeet = !FrameABMeet->isHidden();
    v.frameAAwards = !FrameAAwards->isHidden();
    v.frameABAwards = !FrameABAwards->isHidden();
    v.frameAScore = !FrameAScore->isHidden();
    v.frameABScore = !FrameABScore->isHidden();
    // One frame answers for three, since toControls enables or disables the 'A' frames together.
    v.aFramesEnabled = FrameAMeet->isEnabled();
    return v;
}

void frmcut::toControls(const CutScreenValues& v)
{
    // The flag covers the whole function and gets its former value back on any way out. Without
    // it, checking a meet type option would run the logic on half-written controls.
    const QScopedValueRollback showing(m_showing, true);
    choose(Option1, 1, 3, v.meetType);
    choose(OptAwards, 1, 3, v.awardsA);
    choose(OptAwards, 4, 7, v.awardsAB);
    choose(Option2, 1, 2, v.scoringA);
    choose(Option2, 3, 5, v.scoringAB);
    ChkSeedormeet->setChecked(v.seedTimes);
    txtCut->setText(v.nameBox);
    txtCut->setEnabled(v.nameBoxEnabled);
    FrameAMeet->setHidden(!v.frameAMeet);
    FrameABMeet->setHidden(!v.frameABMeet);
    FrameAAwards->setHidden(!v.frameAAwards);
    FrameABAwards->setHidden(!v.frameABAwards);
    FrameAScore->setHidden(!v.frameAScore);
    FrameABScore->setHidden(!v.frameABScore);
    for (QGroupBox* f : {FrameAMeet, FrameAAwards, FrameAScore})
        f->setEnabled(v.aFramesEnabled);
    const CutGridLayout& layout = m_logic.layout();
    // With rows in the layout, the choosers get fresh names before their index is set. Otherwise
    // their items stay, and only the index is set, with the same fallback to -1.
    if (layout.rows) {
        fillChooser(ComboACutAMeet, layout.choosers, v.aCutAMeet);
        fillChooser(ComboACutABMeet, layout.choosers, v.aCutABMeet);
        fillChooser(ComboBCutABMeet, layout.choosers, v.bCutABMeet);
    } else {
        ComboACutAMeet->setCurrentIndex(v.aCutAMeet < ComboACutAMeet->count() ? v.aCutAMeet : -1);
        ComboACutABMeet->setCurrentIndex(v.aCutABMeet < ComboACutABMeet->count() ? v.aCutABMeet : -1);
        ComboBCutABMeet->setCurrentIndex(v.bCutABMeet < ComboBCutABMeet->count() ? v.bCutABMeet : -1);
    }
    // The merge boxes are kept by name, not by index, because a command may change the list. A
    // name that is gone gives indexOf -1, and the box is left without a selection.
    fillChooser(Combocut1, layout.mergeNames, layout.mergeNames.indexOf(v.merge1));
    fillChooser(ComboCut2, layout.mergeNames, layout.mergeNames.indexOf(v.merge2));
}

void frmcut::showGrid()
{
    // The position is taken before the source and columns are replaced, and put back at the end.
    const int row = TDBGrid1->row();
    const int col = TDBGrid1->col();
    TDBGrid1->setSource(m_logic.gridSource());
    const QStringList& names = m_logic.layout().columns;
    std::vector<GridColumn> columns;
    // Every column shows its text whole ("2  A" keeps its sub letter) in the font in use.
    columns.push_back(GridColumn(QStringLiteral("EV#"), 500, Qt::AlignCenter)
                          .withReadOnly()
                          .withBack(CutColour)
                          .withFitText());
    columns.push_back(
        GridColumn(QStringLiteral("Event"), 3000).withReadOnly().withBack(CutColour).withFitText());
    // Five list columns are made whatever the number of names, so the column numbers hold. With
    // three names, columns 2 to 4 are shown and 5 and 6 are hidden without a caption.
    for (int k = 0; k < ListColumns; ++k) {
        const bool shown = k < names.size();
        columns.push_back(GridColumn(shown ? names.at(k).trimmed() : QString(), 1000, Qt::AlignRight)
                              .withHidden(!shown)
                              .withBack(CutColour)
                              .withFitText());
    }
    // Five more hidden columns follow, which makes 12 in all: 2 fixed, 5 for the lists and these.
    for (int k = 0; k < ListColumns; ++k)
        columns.push_back(GridColumn(QString()).withHidden());
    TDBGrid1->setColumns(columns);
    TDBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // std::clamp needs an upper bound not below the lower one, so an empty grid is left out. When
    // the rows drop to 6, an old row 9 becomes 5; a row or column of -1 becomes 0.
    if (TDBGrid1->rowCount() > 0)
        TDBGrid1->setCurrentCell(std::clamp(row, 0, TDBGrid1->rowCount() - 1), std::max(col, 0));
}

void frmcut::commitCell()
{
    // The edit in progress is written (through its check) before the command saves.
    TDBGrid1->commitEdit();
}

// The commands return nothing, so controls and grid are refreshed after each one, even if it
// changed nothing. The values are read after the commit and before showGrid touches the grid's
// columns.
void frmcut::run(void (CutScreen::*command)(CutScreenValues&))
{
    commitCell();
    CutScreenValues v = fromControls();
    (m_logic.*command)(v);
    toControls(v);
    showGrid();
}

// The values are not written back, so after a refusal the controls still show what the user left
// there. False means the window must stay open.
bool frmcut::runExit()
{
    commitCell();
    CutScreenValues v = fromControls();
    return m_logic.cmdexit(v);
}

void frmcut::queryUnload(bool& cancel, int unloadMode)
{
    // The close box runs Exit; a refusal keeps the window open with what was typed.
    if (unloadMode == vb::FormControlMenu && !runExit())
        cancel = true;
}

void frmcut::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // The window sees F1 whichever control has the focus, because load turned the key preview on.
    if (keyCode == Qt::Key_F1)
        m_logic.help();
}
