/*
 * Edits the sub age groups of one event in a fixed table of MaxSubGroups rows. Loader stores the
 * event number and age limits in members, has SetGrid fill the table from the stored groups, and
 * blocks in runModal until a button handler hides the window. OK optionally copies another event's
 * groups into the table, then reads the table, checks it and stores it, and a refusal or failed
 * save leaves the window open. The grid and the handlers all work on the same array, m_groups, and
 * m_prelimFinal decides whether final heats take part.
 */
#include "events/ui/frmmultievent.h"

#include "events/subgroups.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/val.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int FrmMultiEvent::s_reminders = 0;

namespace
{

// Column indexes of m_groups. CHeats must stay last, because the redim calls and the clearing
// loops use it as the upper bound.
enum Col { CEv, CLetter, CLow, CHigh, CHeats };

QLabel* fixedLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), text);
    l->setWordWrap(true);
    return l;
}

} // namespace

FrmMultiEvent::FrmMultiEvent()
{
    setObjectName(QStringLiteral("FrmMultiEvent"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // keyDown and keyPress below act on keys meant for the grid, its cell editor and the text box,
    // so the window has to see keys before those controls do.
    setKeyPreview(true);
    resize(760, 720);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QString()));
    left->addWidget(fixedLabel(this, "Label6", QStringLiteral("ENTER FROM YOUNGEST AGE GROUP TO OLDEST")));
    left->addWidget(Label10 = ctl::label(this, QStringLiteral("Label10"), QString()));
    left->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 1);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(
        fixedLabel(this, "Label4",
                   QStringLiteral("Multi Events are events in which multiple age groups compete in the "
                                  "same event but results, awards and scores are needed for each group "
                                  "within the single event.")));
    right->addWidget(fixedLabel(
        this, "Label2",
        QStringLiteral(
            "Enter up to 20 age groups by specifying the LOW and HIGH ages for each.  Age groups cannot "
            "overlap each other and there can be no gaps i.e. you must not allow 9-10 then 12-14 for "
            "example.  Instead you must specify 9-10,11-12,13-14 for example. The highest age is 109.")));
    right->addWidget(fixedLabel(
        this, "Label3",
        QStringLiteral(
            "An age group is specified by a HIGH and LOW age.  For 8&&UN the LOW is 0 and the HIGH is 8.  "
            "For 11-12 the LOW is 11 and the HIGH is 12. For 15&&OV the LOW is 15 and the HIGH is 109.")));
    right->addWidget(
        fixedLabel(this, "Label5",
                   QStringLiteral("Specify the number of heats to run in finals for each age division. "
                                  "The number of heats in finals may be 1, 2, or 3.")));
    right->addWidget(fixedLabel(
        this, "Label9",
        QStringLiteral(
            "OPEN or SENIOR events the FIRST LOW age must be 0 and the LAST HIGH AGE must be 109.")));
    right->addWidget(Label7 = fixedLabel(this, "Label7", QString()));
    auto* copy = new QHBoxLayout;
    copy->addWidget(fixedLabel(
        this, "Label8", QStringLiteral("Make these Sub Age Groups the same as those used in Event #...")));
    copy->addWidget(TxtNUM = ctl::textBox(this, QStringLiteral("TxtNUM")));
    right->addLayout(copy);
    right->addStretch();
    right->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK")));
    right->addWidget(
        Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("Clear This List and Exit")));
    top->addLayout(right, 1);

    // The grid gets a pointer to the member, so SetGrid and the OK button change m_groups in place
    // and call rebind to show the result.
    TDBGrid1->setArray(&m_groups);
    // Anything but 1, 2 or 3 typed as FINAL HEATS is replaced by an empty value instead of being
    // cancelled. The empty cell later reads as 0 heats and goes to CheckSubGroups with the rest.
    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [this](int, int col, const QVariant&, QVariant& newValue, bool&) {
                if (m_prelimFinal && col == CHeats) {
                    const QString v = newValue.toString().trimmed();
                    if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3"))
                        newValue = QString();
                }
            });
    connect(CmdOK, &QPushButton::clicked, this, &FrmMultiEvent::CmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmMultiEvent::Command1_Click);
}

void FrmMultiEvent::Loader(qint16& EVV, qint16& LO, qint16& HI)
{
    m_groups.redim(1, MaxSubGroups, 0, CHeats);
    // Has to come before m_hi is set, so that the labels and the later check work with OldestAge.
    // With LO 15 and HI 99 the user is told to end with 109.
    if (HI == 99)
        HI = OldestAge;
    m_evv = EVV;
    m_lo = LO;
    m_hi = HI;

    QString title;
    openSubGroups(m_evv, title);
    ctl::showStored(Label1, title);
    SetGrid();
    // Each arg call replaces all places of the lowest marker left, so two calls fill four places:
    // for 9 to 12, both %1 become 9 and both %2 become 12.
    Label7->setText(
        QStringLiteral("Age groups must fall between %1 and %2. The first age group must start with %1 "
                       "and the last must end with %2.")
            .arg(m_lo)
            .arg(m_hi));
    Label10->setText(QStringLiteral("START WITH %1 and END with %2").arg(m_lo).arg(m_hi));
    runModal(this);
    // Runs only after the modal window has closed. The cells are blanked one by one, so the result
    // does not depend on what redim does with old contents.
    m_groups.redim(1, MaxSubGroups, 0, CHeats);
    for (int r = 1; r <= MaxSubGroups; ++r)
        for (int c = CEv; c <= CHeats; ++c)
            m_groups.setValue(r, c, QVariant());
    unloadWindow();
}

// Rebuilds the whole table from storage, dropping anything typed but not saved. It also derives
// m_prelimFinal, so it must run before code that depends on the FINAL HEATS column, such as
// lastColumn and the OK button.
void FrmMultiEvent::SetGrid()
{
    QVector<StoredSubGroup> stored;
    readSubGroups(m_evv, stored);
    m_prelimFinal = false;
    m_count = 0;
    m_groups.redim(1, MaxSubGroups, 0, CHeats);
    for (int r = 1; r <= MaxSubGroups; ++r)
        for (int c = CEv; c <= CHeats; ++c)
            m_groups.setValue(r, c, QVariant());
    int n = 0;
    for (const StoredSubGroup& g : stored) {
        ++n;
        m_groups.setValue(n, CEv, m_evv);
        // '@' is the character just before 'A', so row 1 gives 'A' and row 3 gives 'C'.
        m_groups.setValue(n, CLetter, QString(QChar(u'@' + n)));
        // A blank or zero low age is shown as the event's own lower limit: with m_lo 0 an empty
        // low appears as "0".
        m_groups.setValue(n, CLow, Val(g.low) > 0 ? g.low : QString::number(m_lo));
        m_groups.setValue(n, CHigh, g.high);
        if (g.rounds == QLatin1String("P/F")) {
            // For a P/F row desc is the number of final heats plus 3, so a desc of 5 is shown as
            // 2. One such row is enough to turn the heats column on for the whole table.
            m_groups.setValue(n, CHeats, QString::number(static_cast<int>(Val(g.desc)) - 3));
            m_prelimFinal = true;
        }
    }
    m_count = n;
    // Spare rows keep their event number and letter but get blank ages. A blank counts as 0 in
    // Val, and that is how the OK button finds the end of the list.
    for (int r = n + 1; r <= MaxSubGroups; ++r) {
        m_groups.setValue(r, CEv, m_evv);
        m_groups.setValue(r, CLetter, QString(QChar(u'@' + r)));
        m_groups.setValue(r, CLow, QStringLiteral(" "));
        m_groups.setValue(r, CHigh, QStringLiteral(" "));
        if (m_prelimFinal)
            m_groups.setValue(r, CHeats, QStringLiteral(" "));
    }
    TDBGrid1->setColumns(
        {GridColumn(QStringLiteral("EV"), 500).withReadOnly(),
         GridColumn(QStringLiteral(" "), 300).withReadOnly(),
         GridColumn(QStringLiteral("LOW"), 700, Qt::AlignRight),
         GridColumn(QStringLiteral("HIGH"), 700, Qt::AlignRight),
         GridColumn(QStringLiteral("FINAL HEATS"), 1100, Qt::AlignRight).withHidden(!m_prelimFinal)});
    TDBGrid1->rebind();
    TDBGrid1->setMinimumWidth(twipsToPixels(m_prelimFinal ? 3300 : 2500));
    // Grid rows count from 0 while m_groups rows count from 1, so this puts the cursor on LOW of
    // array row 1.
    TDBGrid1->setCurrentCell(0, CLow);
}

// Last visible column, after which Tab moves to the next row; FINAL HEATS is hidden unless the
// event has prelims and finals.
int FrmMultiEvent::lastColumn() const
{
    return m_prelimFinal ? CHeats : CHigh;
}

void FrmMultiEvent::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_Tab)
        return;
    const QWidget* f = QApplication::focusWidget();
    // While a cell is being edited the focus sits on the editor, a child of the grid, hence the
    // ancestor test. Tab elsewhere, or in an earlier column, keeps its normal effect.
    if (!f || (f != TDBGrid1 && !TDBGrid1->isAncestorOf(f)) || TDBGrid1->col() != lastColumn())
        return;
    // The remainder wraps the last row round: from grid row MaxSubGroups - 1 the next row is 0.
    const int next = (TDBGrid1->row() + 1) % MaxSubGroups;
    TDBGrid1->setCurrentCell(next, CLetter);
    keyCode = 0;
}

void FrmMultiEvent::keyPress(int& keyAscii)
{
    // Ages and event numbers only; Enter, Tab and Escape still finish an edit.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9 || keyAscii == 13 ||
        keyAscii == 27)
        return;
    // Setting the key to 0 discards it. Letters, spaces and minus signs end here, for the event
    // number box as well as the grid.
    keyAscii = 0;
}

// Goes through copying, reading, checking and storing in that order. Each early return leaves the
// window open with the table as it stands, so the user can correct it.
void FrmMultiEvent::CmdOK_Click()
{
    // An edit in progress is committed when the grid's editor loses the focus to this button.
    QVector<StoredSubGroup> copied;
    // Copied groups only fill the table; they still pass the same check against this event's ages
    // as typed ones. If the other event has no groups, the typed rows are used.
    if (Val(TxtNUM->text()) > 0 && readSubGroups(static_cast<qint16>(Val(TxtNUM->text())), copied) &&
        !copied.isEmpty()) {
        int n = 0;
        for (const StoredSubGroup& g : copied) {
            ++n;
            m_groups.setValue(n, CLow, g.low);
            m_groups.setValue(n, CHigh, g.high);
            if (m_prelimFinal)
                m_groups.setValue(n, CHeats, g.finalHeats);
        }
        // Without this, leftovers would be read as further groups: copying 3 groups over a table
        // of 5 must blank rows 4 and 5.
        for (int r = n + 1; r <= MaxSubGroups; ++r) {
            m_groups.setValue(r, CLow, QString());
            m_groups.setValue(r, CHigh, QString());
            m_groups.setValue(r, CHeats, QString());
        }
        TDBGrid1->rebind();
    }

    QVector<SubGroup> groups;
    for (int r = 1; r <= MaxSubGroups; ++r) {
        const double low = Val(m_groups.value(r, CLow).toString());
        const double high = Val(m_groups.value(r, CHigh).toString());
        // The first row with both ages 0 ends the list, and rows below it are ignored. A group
        // from 0 to 8 does not end it, since its high age is not 0.
        if (low == 0 && high == 0)
            break;
        groups.push_back({static_cast<int>(low), static_cast<int>(high),
                          static_cast<int>(Val(m_groups.value(r, CHeats).toString()))});
    }
    const QString title = QString::fromLatin1(kReminder);
    switch (CheckSubGroups(groups, m_lo, m_hi, m_prelimFinal)) {
    case SubGroupFault::Range:
        MsgBox(QString::fromLatin1(kMessageA).arg(m_lo).arg(m_hi), vb::Information, title);
        return;
    case SubGroupFault::Ends:
        MsgBox(QString::fromLatin1(kMessageB).arg(m_lo).arg(m_hi), vb::Information, title);
        return;
    case SubGroupFault::FinalHeats:
        MsgBox(QString::fromLatin1(kMessageC), vb::Information, title);
        return;
    case SubGroupFault::None:
        break;
    }
    // The question appears only for no group or a single one. Yes goes back to the table; No, the
    // default button, carries on and stores the short list.
    if (groups.size() < 2 && MsgBox(QString::fromLatin1(kQuestionD),
                                    vb::YesNo + vb::Information + vb::DefaultButton2, title) == vb::Yes)
        return;
    // A failed save keeps the window and the typed groups, so OK can be tried again.
    if (!storeSubGroups(m_evv, groups, m_prelimFinal))
        return;
    if (groups.size() >= 2 && s_reminders < 3) {
        MsgBox(QString::fromLatin1(kMessageE), vb::Critical, QString::fromLatin1(kCheckCarefully));
        ++s_reminders;
    }
    // Hiding is enough: it ends runModal, and Loader then clears the table and unloads the window.
    hide();
}

// Hides the window only when the groups were really cleared; otherwise it stays open.
void FrmMultiEvent::RemoveSubs()
{
    if (clearSubGroups(m_evv))
        hide();
}

void FrmMultiEvent::Command1_Click()
{
    if (MsgBox(QString::fromLatin1(kClearQuestion), vb::YesNo + vb::Critical, QString::fromLatin1(kErase)) !=
        vb::Yes)
        return;
    RemoveSubs();
    // Runs whether or not the clearing worked, so after a failure the table shows the groups that
    // are still stored.
    SetGrid();
}
