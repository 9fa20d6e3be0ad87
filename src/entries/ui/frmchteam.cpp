/*
 * Runs the team register: a list of teams on the left and the boxes of one team beside it.
 * teamdata drives it: it makes a new window, has prepare fill it, shows it modally and hands the
 * resulting state to newestTeam. m_state.current names the team the boxes belong to, with 0 for
 * none, so the boxes have to be saved before it moves on to another team. The button handlers pass
 * the box contents to shared team functions; adding, deleting, restoring and combining rebuild the
 * list through reloadList once they succeed.
 */
#include "entries/ui/frmchteam.h"

#include "common/reportheaders.h"
#include "common/ui/storedtext.h"
#include "common/ui/windowhelpers.h"
#include "platform/textrules.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace m = teammsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

QLabel* redLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy)
{
    QLabel* l = ctl::label(parent, name, caption, buddy);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

} // namespace

frmchteam::frmchteam()
{
    setObjectName(QStringLiteral("frmchteam"));
    setWindowTitle(L(m::Caption));
    auto* top = new QHBoxLayout(this);

    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    // The list keeps nearly one width while the boxes take the rest. The four columns set in
    // reloadList add up to 500 + 2000 + 850 + 500 = 3850 twips, which leaves 250 of the 4100 free.
    TDBGrid1->setMinimumWidth(twipsToPixels(4100) + 20);
    TDBGrid1->setMaximumWidth(twipsToPixels(4100) + 40);
    top->addWidget(TDBGrid1);

    auto* right = new QVBoxLayout;
    top->addLayout(right);

    FrameRequired = ctl::frame(this, QStringLiteral("FrameRequired"), QStringLiteral("Required Data"));
    auto* req = new QFormLayout(FrameRequired);
    txtName = ctl::textBox(FrameRequired, QStringLiteral("txtName"));
    txtInitials = ctl::textBox(FrameRequired, QStringLiteral("txtInitials"));
    ComboLSC = ctl::comboBox(FrameRequired, QStringLiteral("ComboLSC"));
    req->addRow(redLabel(FrameRequired, QStringLiteral("lblName"), QStringLiteral("TEAM NAME:"), txtName),
                txtName);
    req->addRow(
        redLabel(FrameRequired, QStringLiteral("lblInitials"), QStringLiteral("TEAM INITIALS:"), txtInitials),
        txtInitials);
    req->addRow(redLabel(FrameRequired, QStringLiteral("lblLSC"), QStringLiteral("LSC:"), ComboLSC),
                ComboLSC);
    LblUnattached = ctl::label(FrameRequired, QStringLiteral("LblUnattached"), L(m::Unattached));
    req->addRow(LblUnattached);
    right->addWidget(FrameRequired);

    FrameOptional =
        ctl::frame(this, QStringLiteral("FrameOptional"), QStringLiteral("RED Required, rest Optional"));
    auto* opt = new QFormLayout(FrameOptional);
    // Makes one row of the optional frame and stores the new box in the member passed by
    // reference. The label's name is the box's name with its first three letters replaced, so
    // txtCity gets lblCity; a box name must therefore start with a three-letter prefix.
    auto box = [&](QLineEdit*& e, const char* name, const char* caption, int maxLength, bool required) {
        e = ctl::textBox(FrameOptional, L(name));
        e->setMaxLength(maxLength);
        const QString label = QStringLiteral("lbl") + L(name).mid(3);
        opt->addRow(required ? redLabel(FrameOptional, label, L(caption), e)
                             : ctl::label(FrameOptional, label, L(caption), e),
                    e);
    };
    box(txtAddr1, "txtAddr1", "ADDRESS LINE 1:", 30, false);
    box(txtAddr2, "txtAddr2", "ADDRESS LINE 2:", 30, false);
    box(txtCity, "txtCity", "CITY:", 30, true);
    ComboState = ctl::comboBox(FrameOptional, QStringLiteral("ComboState"));
    opt->addRow(redLabel(FrameOptional, QStringLiteral("lblState"), QStringLiteral("STATE:"), ComboState),
                ComboState);
    box(txtZip, "txtZip", "ZIP:", 15, false);
    box(txtDPhone, "txtDPhone", "DAY PHONE:", 15, false);
    box(txtEPhone, "txtEPhone", "EVE. PHONE:", 15, false);
    box(txtFax, "txtFax", "FAX:", 15, false);
    box(txtEmail, "txtEmail", "EMAIL:", 40, false);
    txtName->setMaxLength(20);
    txtInitials->setMaxLength(5);
    right->addWidget(FrameOptional);
    // The array copies the box pointers, so it can be built only after all ten boxes exist. The
    // field names do not always follow the box names: txtName goes with NAMEE.
    const struct {
        QLineEdit* box;
        const char* field;
    } stored[] = {{txtName, "NAMEE"}, {txtInitials, "INITIALS"}, {txtAddr1, "ADDR1"},   {txtAddr2, "ADDR2"},
                  {txtCity, "CITY"},  {txtZip, "ZIP"},           {txtDPhone, "DPHONE"}, {txtEPhone, "EPHONE"},
                  {txtFax, "FAX"},    {txtEmail, "EMAIL"}};
    for (const auto& b : stored)
        storedText(b.box, QStringLiteral("teams"), L(b.field));

    auto* buttons = new QHBoxLayout;
    CmdAdd = ctl::button(this, QStringLiteral("CmdAdd"), QStringLiteral("Add This Team"));
    CmdBlank = ctl::button(this, QStringLiteral("CmdBlank"), QStringLiteral("Blank fields for a New Team"));
    CmdPrint = ctl::button(this, QStringLiteral("CmdPrint"), QStringLiteral("Print &Team List"));
    for (QPushButton* b : {CmdAdd, CmdBlank, CmdPrint})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* buttons2 = new QHBoxLayout;
    CmdDelete = ctl::button(this, QStringLiteral("CmdDelete"), QStringLiteral("Delete Team"));
    CmdRestore = ctl::button(this, QStringLiteral("CmdRestore"), QStringLiteral("Restore Team"));
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    for (QPushButton* b : {CmdDelete, CmdRestore, CmdOK, CmdCancel})
        buttons2->addWidget(b);
    right->addLayout(buttons2);

    FrameMerge = ctl::frame(this, QStringLiteral("FrameMerge"), QStringLiteral("Merge Teams"));
    auto* merge = new QHBoxLayout(FrameMerge);
    txtFromTeam = ctl::textBox(FrameMerge, QStringLiteral("txtFromTeam"));
    txtToTeam = ctl::textBox(FrameMerge, QStringLiteral("txtToTeam"));
    merge->addWidget(ctl::label(FrameMerge, QStringLiteral("lblFromTeam"),
                                QStringLiteral("Add members of team ID:"), txtFromTeam));
    merge->addWidget(txtFromTeam);
    merge->addWidget(
        ctl::label(FrameMerge, QStringLiteral("lblToTeam"), QStringLiteral("To team  ID:"), txtToTeam));
    merge->addWidget(txtToTeam);
    CmdCombine = ctl::button(FrameMerge, QStringLiteral("CmdCombine"), QStringLiteral("Combine Teams"));
    merge->addWidget(CmdCombine);
    right->addWidget(FrameMerge);

    FrameRestore = ctl::frame(this, QStringLiteral("FrameRestore"), QStringLiteral("Restore Deleted Team"));
    auto* restore = new QVBoxLayout(FrameRestore);
    ComboDeleted = ctl::comboBox(FrameRestore, QStringLiteral("ComboDeleted"));
    // A fixed-width font puts the same character position of each deleted team's line in the same
    // column. The style hint lets Qt choose another typewriter font where Monospace is not
    // installed.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    ComboDeleted->setFont(fixed);
    restore->addWidget(ComboDeleted);
    LblRestoreNote = ctl::label(FrameRestore, QStringLiteral("LblRestoreNote"), L(m::RestoreNote));
    LblRestoreNote->setWordWrap(true);
    restore->addWidget(LblRestoreNote);
    auto* restoreButtons = new QHBoxLayout;
    CmdRestoreNow = ctl::button(FrameRestore, QStringLiteral("CmdRestoreNow"), QStringLiteral("&Restore"));
    CmdRestoreCancel =
        ctl::button(FrameRestore, QStringLiteral("CmdRestoreCancel"), QStringLiteral("&Cancel"));
    restoreButtons->addWidget(CmdRestoreNow);
    restoreButtons->addWidget(CmdRestoreCancel);
    restore->addLayout(restoreButtons);
    right->addWidget(FrameRestore);
    right->addStretch();

    // eventFilter selects the text on focus just for boxes registered with it, so a new box has to
    // join boxes() or get its own call. The two merge boxes are registered separately below, which
    // keeps them out of boxes() and so out of blankBoxes.
    for (QLineEdit* e : boxes())
        e->installEventFilter(this);
    // Initials are trimmed and put in capitals when the cursor leaves the box, so abc turns into
    // ABC. The comparison avoids rewriting a text that is tidy already.
    onLeaving(txtInitials, [this] {
        const QString tidy = TrimBlanks(txtInitials->text()).toUpper();
        if (tidy != txtInitials->text())
            txtInitials->setText(tidy);
    });
    txtFromTeam->installEventFilter(this);
    txtToTeam->installEventFilter(this);

    // A press on another row saves in mouseDown and sets m_savedByPress; rowColChange then uses
    // the flag up. A press on the row already shown brings no row change, so click has to clear
    // the flag, or the next move by keys would skip its save.
    connect(TDBGrid1, &Grid::mouseDown, this, [this] { grid_MouseDown(); });
    connect(TDBGrid1, &Grid::click, this, [this] { m_savedByPress = false; });
    connect(TDBGrid1, &Grid::rowColChange, this, [this](int lastRow, int) { grid_RowColChange(lastRow); });
    connect(CmdAdd, &QPushButton::clicked, this, &frmchteam::CmdAdd_Click);
    connect(CmdBlank, &QPushButton::clicked, this, &frmchteam::CmdBlank_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmchteam::CmdPrint_Click);
    // OK and Cancel only hide the window, so teamdata can still read screenState before it unloads
    // the window itself.
    connect(CmdOK, &QPushButton::clicked, this, [this] { hide(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { hide(); });
    connect(CmdDelete, &QPushButton::clicked, this, &frmchteam::CmdDelete_Click);
    connect(CmdRestore, &QPushButton::clicked, this, &frmchteam::CmdRestore_Click);
    connect(CmdRestoreNow, &QPushButton::clicked, this, &frmchteam::CmdRestoreNow_Click);
    connect(CmdRestoreCancel, &QPushButton::clicked, FrameRestore, &QWidget::hide);
    connect(CmdCombine, &QPushButton::clicked, this, &frmchteam::CmdCombine_Click);
}

QList<QLineEdit*> frmchteam::boxes() const
{
    return {txtName, txtInitials, txtAddr1,  txtAddr2, txtCity,
            txtZip,  txtDPhone,   txtEPhone, txtFax,   txtEmail};
}

// The state and LSC lists are filled here; toControls merely selects among their lines, so it
// cannot show a value that is missing from them.
void frmchteam::load()
{
    setKeyPreview(true);
    FrameRestore->hide();
    FillStates(ComboState);
    ctl::fillCombo(ComboLSC, lscCodes());
    // findText gives -1 if the default is not listed, and the combo box then has no choice.
    ComboLSC->setCurrentIndex(ComboLSC->findText(L(DefaultLsc)));
    adjustSize();
    centerForm();
}

// The boxes are blanked before the list is loaded because showCurrent starts from what they hold.
// reloadList may then fill them with a listed team, so modes 1 and 2 have to blank a second time.
// The preset initials go in last, since blankBoxes would overwrite them.
void frmchteam::prepare(const QString& initial, qint16 flag)
{
    m_mode = flag;
    m_prefill = initial;
    blankBoxes();
    reloadList();
    if (flag == 1 || flag == 2) {
        MsgBox(L(m::AddReminder), vb::OKOnly, L(m::ReminderTitle));
        blankBoxes();
        // The blank boxes hold a new team, never the first listed one.
        m_state.current = 0;
        if (flag == 1)
            txtInitials->setText(initial);
    }
}

// Takes the text just as typed, with no trimming or checking. It sets no team number; callers pass
// that separately, in m_state or as the ID of a grid row.
TeamValues frmchteam::fromControls() const
{
    TeamValues v;
    v.name = txtName->text();
    v.initials = txtInitials->text();
    v.addr1 = txtAddr1->text();
    v.addr2 = txtAddr2->text();
    v.city = txtCity->text();
    v.zip = txtZip->text();
    v.dphone = txtDPhone->text();
    v.ephone = txtEPhone->text();
    v.fax = txtFax->text();
    v.email = txtEmail->text();
    v.lsc = ComboLSC->currentText();
    v.state = ComboState->currentText();
    return v;
}

void frmchteam::toControls(const TeamValues& v)
{
    txtName->setText(v.name);
    txtInitials->setText(v.initials);
    txtAddr1->setText(v.addr1);
    txtAddr2->setText(v.addr2);
    txtCity->setText(v.city);
    txtZip->setText(v.zip);
    txtDPhone->setText(v.dphone);
    txtEPhone->setText(v.ephone);
    txtFax->setText(v.fax);
    txtEmail->setText(v.email);
    // A state not in the list shows the first; an LSC not in the list keeps the present choice.
    ComboState->setCurrentIndex(qMax(0, ComboState->findText(v.state)));
    const int lsc = ComboLSC->findText(v.lsc);
    if (lsc >= 0)
        ComboLSC->setCurrentIndex(lsc);
}

// All ten boxes get the one value that blankTeamBoxes leaves in v.name. The state and LSC lists
// are not touched, so a new team starts with the choices last shown. Resetting m_state.current is
// left to the caller.
void frmchteam::blankBoxes()
{
    TeamValues v;
    blankTeamBoxes(v);
    for (QLineEdit* e : boxes())
        e->setText(v.name);
}

void frmchteam::reloadList()
{
    {
        // Rebinding the grid and setting its cell can raise rowColChange. While m_loading is true
        // the grid handlers return at once; without it they could save the old boxes in the middle
        // of a reload. The rollback restores the flag at the end of the block.
        const QScopedValueRollback loading(m_loading, true);
        loadteams(m_rows, m_state);
        TDBGrid1->setArray(&m_rows);
        TDBGrid1->setColumns({GridColumn(QStringLiteral("ID"), 500).withReadOnly(),
                              GridColumn(QStringLiteral("Name"), 2000).withReadOnly(),
                              GridColumn(QStringLiteral("Initials"), 850).withReadOnly(),
                              GridColumn(QStringLiteral("LSC"), 500).withReadOnly()});
        TDBGrid1->rebind();
        TDBGrid1->setCurrentCell(0, 0);
    }
    // Stands after the guarded block and fills the boxes a single time, for m_state.current as it
    // is after loading.
    showCurrent();
}

// Starting from the present contents means that a value getTeamData does not set stays as it is.
// If it returns false, the boxes are not written at all.
void frmchteam::showCurrent()
{
    TeamValues v = fromControls();
    if (getTeamData(m_state.current, v))
        toControls(v);
}

void frmchteam::focusOn(TeamFocus focus)
{
    if (focus == TeamFocus::Name)
        txtName->setFocus();
    else if (focus == TeamFocus::Initials)
        txtInitials->setFocus();
}

// Turns a grid row, counted from 0, into the team ID stored in the list. The array's own first
// index is added: with a lower bound of 1, grid row 0 reads array row 1. No row (-1) gives 0, and
// so does a cell without a number, because toInt returns 0 for it.
qint32 frmchteam::rowTeam(int row) const
{
    if (row < 0)
        return 0;
    return m_rows.value(m_rows.lowerBound(1) + row, TeamListId).toString().trimmed().toInt();
}

// The boxes go to savedata together with m_state, so this has to run while m_state.current still
// matches them.
void frmchteam::save()
{
    savedata(fromControls(), m_state);
}

void frmchteam::grid_MouseDown()
{
    if (m_loading)
        return;
    // The shown team is saved before the clicked one is shown.
    save();
    m_savedByPress = true;
}

// Shows the team of the row moved to. If the Down key goes from row 2 to row 3, m_savedByPress is
// false, so the boxes are saved while current is still the old team; then current becomes the ID
// in row 3 and its data is shown. After a mouse press the save has been made and is not repeated.
void frmchteam::grid_RowColChange(int lastRow)
{
    if (m_loading)
        return;
    // A move within the same row changes no team, so there is nothing to save or show.
    const int row = TDBGrid1->row();
    if (row == lastRow)
        return;
    // Moved by keys: save too, so that nothing typed is lost.
    if (!m_savedByPress)
        save();
    m_savedByPress = false;
    m_state.current = rowTeam(row);
    showCurrent();
}

// A refused add leaves the list and the typed values alone and moves the cursor to the box addTeam
// chose, if it chose one. After a successful add, processEvents handles the waiting events at
// once, so the rebuilt list is painted before the handler returns.
void frmchteam::CmdAdd_Click()
{
    TeamFocus focus = TeamFocus::None;
    if (!addTeam(fromControls(), m_state, focus)) {
        focusOn(focus);
        return;
    }
    reloadList();
    txtName->setFocus();
    QCoreApplication::processEvents();
}

// With current at 0 the blank boxes no longer count as the team shown before. The highlighted row
// of the list does not change.
void frmchteam::CmdBlank_Click()
{
    blankBoxes();
    m_state.current = 0;
}

void frmchteam::CmdPrint_Click()
{
    PrintTeamList();
    save();
}

// The team to delete is taken from the highlighted row, not from m_state.current; the two differ
// after CmdBlank_Click, which sets current to 0 and leaves the highlight.
void frmchteam::CmdDelete_Click()
{
    TeamFocus focus = TeamFocus::None;
    if (deleteTeamAsked(rowTeam(TDBGrid1->row()), fromControls(), focus))
        reloadList();
    else
        focusOn(focus);
}

// Clearing first keeps the lines of an earlier opening out of the list. Choosing the first line
// gives CmdRestoreNow_Click a valid index from the start. With no deleted teams to offer, the
// frame stays as it was.
void frmchteam::CmdRestore_Click()
{
    const QStringList lines = offerDeletedTeams();
    if (lines.isEmpty())
        return;
    ComboDeleted->clear();
    ComboDeleted->addItems(lines);
    ComboDeleted->setCurrentIndex(0);
    FrameRestore->show();
}

// The whole chosen line is passed on as text, so it must stay exactly as offerDeletedTeams gave
// it. A refusal leaves the frame open for another choice.
void frmchteam::CmdRestoreNow_Click()
{
    if (ComboDeleted->currentIndex() < 0)
        return;
    if (!restoreTeamAsked(ComboDeleted->currentText()))
        return;
    FrameRestore->hide();
    reloadList();
}

void frmchteam::CmdCombine_Click()
{
    TeamFocus focus = TeamFocus::None;
    if (!combineTeamsAsked(txtFromTeam->text(), txtToTeam->text(), fromControls(), m_state, focus)) {
        focusOn(focus);
        return;
    }
    // Cleared before the reload, because reloadList may fill the name and initials again for the
    // current team; in the reverse order those would be wiped.
    for (QLineEdit* e : {txtFromTeam, txtToTeam, txtName, txtInitials})
        e->clear();
    reloadList();
}

void frmchteam::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

void frmchteam::keyPress(int& keyAscii)
{
    // Enter moves on as Tab does; a focused button still takes it.
    if (keyAscii == 13 && !qobject_cast<QPushButton*>(focusWidget())) {
        keyAscii = 0;
        focusNextChild();
    }
}

// The selection waits for the next turn of the event loop, because the box handles the focus
// event, and a mouse click that caused it, after this filter; selecting at once would be undone
// when the click places the cursor. With the box as the timer's context, a box destroyed in the
// meantime gets no call.
bool frmchteam::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    return BaseWindow::eventFilter(watched, event);
}

void teamdata(QString& nme, QString& initial, qint32& Teamnum, qint16& flag)
{
    Q_UNUSED(nme);
    // Created afresh for each call: nothing of an earlier visit survives.
    if (BaseWindow* earlier = WindowRegistry::find(QStringLiteral("frmchteam")))
        earlier->unloadWindow();
    // A QPointer, because the window may be destroyed while the modal loop runs. It is then null,
    // a default TeamScreenState is handed to newestTeam instead, and there is nothing left to
    // unload. Otherwise the state is copied before unloadWindow.
    QPointer<frmchteam> w = form<frmchteam>();
    w->prepare(initial, flag);
    runModal(w);
    const TeamScreenState state = w ? w->screenState() : TeamScreenState{};
    newestTeam(state, initial, Teamnum);
    if (w)
        w->unloadWindow();
}
