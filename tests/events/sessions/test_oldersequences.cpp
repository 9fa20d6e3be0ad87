/*
 * Drives the meettimes and frmeventsequ dialogs through their controls and checks what they show,
 * return and store. The dialogs are modal, so a test hands its steps to onModal first and then
 * makes the call that opens the dialog. Message boxes are announced with expectMsg before the
 * action that raises them. The sequence tests start from the rows EventSequTest inserts and read
 * the table again once the dialog has closed.
 */
#include "sessiontest.h"

#include "events/sequencelists.h"
#include "events/ui/frmeventsequ.h"
#include "events/ui/meettimes.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QComboBox>
#include <QRadioButton>

namespace
{

using MeetTimesTest = SessionTest;

TEST_F(MeetTimesTest, TheChoiceIsKeptInTheSetupAfterOkAndCancelAlike)
{
    struct Case {
        QString stored;
        bool byEventShown;
        QString choose; // option clicked, empty for none
        QString button;
        QString expected;
        bool chosen;
    };
    // With nothing stored, optbyheat(1) is unchecked and Command1 stores 2; a stored 1 checks it
    // and stays 1. The third case starts from 2, picks optbyheat(1) and leaves by cmdcancel: the
    // call returns false, yet the setup then holds 1.
    const Case cases[] = {
        {QString(), false, QString(), QStringLiteral("Command1"), QStringLiteral("2"), true},
        {QStringLiteral("1"), true, QString(), QStringLiteral("Command1"), QStringLiteral("1"), true},
        {QStringLiteral("2"), false, QStringLiteral("optbyheat(1)"), QStringLiteral("cmdcancel"),
         QStringLiteral("1"), false},
    };
    for (const Case& c : cases) {
        setupValue(SetupDurationBy) = c.stored;
        onModal(QStringLiteral("meettimes"), [&, this](QWidget*) {
            EXPECT_EQ(find<QRadioButton>(QStringLiteral("optbyheat(1)"))->isChecked(), c.byEventShown);
            press(QStringLiteral("Command1"), Qt::Key_Escape); // no cancel key: still open
            press(QStringLiteral("Command1"), Qt::Key_F1);
            EXPECT_TRUE(window(QStringLiteral("meettimes"))->isVisible());
            if (!c.choose.isEmpty())
                check(c.choose);
            click(c.button);
        });
        EXPECT_EQ(ChooseMeetTimeLineFormat(), c.chosen);
        EXPECT_EQ(setupValue(SetupDurationBy), c.expected);
        // The value is fetched through getsetup into a fresh list as well, so the check does not
        // rest on setupValue alone.
        QStringList reread(86);
        getsetup(reread);
        EXPECT_EQ(reread[SetupDurationBy], c.expected);
        settle();
    }
}

// Starts with one sequence, SPRINTS, holding events 4, 7 and 2 at places 1, 2 and 5. The gap lets
// the tests tell a sequence that was loaded and saved again from one that kept its stored places.
class EventSequTest : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        for (const auto& [number, event] : {std::pair{1, 4}, std::pair{2, 7}, std::pair{5, 2}})
            db().execute(
                QStringLiteral("INSERT INTO sequence (number, event, namee) VALUES (?, ?, 'SPRINTS')"),
                {QString::number(number), QString::number(event)});
        // A session of the meet is no name of this table and is not offered.
        db().execute(
            QStringLiteral("INSERT INTO sequences (sid, namee, day) VALUES (1, 'LONG SESSION NAME', 1)"));
    }
    // Rows count from 0 and places from 1, so place(2) is the event at place 3.
    QString place(int row) { return grid(QStringLiteral("TDBGrid1"))->text(row, 1); }
};

TEST_F(EventSequTest, NamesComeFromTheTableAndASequenceIsEditedAndCopied)
{
    const QString note =
        QStringLiteral("Enter a name for your sequence, click Add and then\renter the order you wish "
                       "the events processed.\r\rSequences are all saved and may be used for "
                       "SEEDING,\rHEAT SHEETS and RESULTS.");
    expectMsg(QString(), note, vb::OK);
    onModal(QStringLiteral("frmeventsequ"), [this](QWidget*) {
        auto* names = find<QComboBox>(QStringLiteral("combonames"));
        EXPECT_EQ(names->count(), 1);
        EXPECT_EQ(textOf(QStringLiteral("combonames")), QStringLiteral("SPRINTS"));
        // The gap at place 3-4 is closed on loading.
        EXPECT_EQ(place(0), QStringLiteral("4"));
        // Event 2 was stored at place 5 and now follows event 7 directly; row 3 is the first free
        // one.
        EXPECT_EQ(place(2), QStringLiteral("2"));
        EXPECT_EQ(place(3), QString());

        // The limit in the message is the 10 passed to sequences() below. The refused 11 leaves a
        // single blank in the cell, not an empty text.
        expectMsg(QString(), QStringLiteral("Only 10 events in the meet."), vb::OK);
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), 3, 1, QStringLiteral("11")));
        EXPECT_EQ(place(3), QStringLiteral(" "));
        // The fraction is cut off, not rounded: 10 would have been within the limit too.
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), 3, 1, QStringLiteral("9.7")));
        EXPECT_EQ(place(3), QStringLiteral("9"));
        // Inserting at row 1 empties it and moves the rest down, so the grid reads 4, nothing, 7,
        // 2, 9 when it is copied.
        clickCell(QStringLiteral("TDBGrid1"), 1, 1);
        click(QStringLiteral("cmdinsert"));
        EXPECT_EQ(place(1), QString());
        EXPECT_EQ(place(2), QStringLiteral("7"));

        expectMsg(QStringLiteral("Create a Copy?"), QStringLiteral("Copy the sequence SPRINTS?"), vb::Yes);
        expectMsg(QString(), QStringLiteral("Rename the copy to suit your needs"), vb::OK);
        click(QStringLiteral("CmdCopy"));
        EXPECT_EQ(names->count(), 2);
        click(QStringLiteral("cmdexit"));
    });
    QString name;
    qint16 events = 10;
    form<frmeventsequ>()->sequences(name, events);
    EXPECT_EQ(name, QStringLiteral("SPRINTS"));
    // The places are inserted as text, so val() is needed to sort them as numbers; as text, 10
    // would come before 2.
    const QString stored =
        QStringLiteral("SELECT number || ':' || event FROM sequence WHERE namee = ? ORDER BY val(number)");
    // The copy keeps the gap it was saved with; the sequence itself was loaded again (gap closed)
    // and saved at Exit.
    EXPECT_EQ(rows(stored, {QStringLiteral("SPRINTS    COPY")}),
              QStringList({QStringLiteral("1:4"), QStringLiteral("3:7"), QStringLiteral("4:2"),
                           QStringLiteral("5:9")}));
    // Place 2 was blank in the grid, so events 7, 2 and 9 each stand one place lower here than in
    // the copy.
    EXPECT_EQ(rows(stored, {QStringLiteral("SPRINTS")}),
              QStringList({QStringLiteral("1:4"), QStringLiteral("2:7"), QStringLiteral("3:2"),
                           QStringLiteral("4:9")}));
}

TEST_F(EventSequTest, PickingANameLoadsThatSequenceAfterTheCurrentOneIsSaved)
{
    expectMsg(QString(),
              QStringLiteral("Enter a name for your sequence, click Add and then\renter the order you wish "
                             "the events processed.\r\rSequences are all saved and may be used for "
                             "SEEDING,\rHEAT SHEETS and RESULTS."),
              vb::OK);
    onModal(QStringLiteral("frmeventsequ"), [this](QWidget*) {
        // The name typed in lower case becomes AAA and the current sequence, so the event typed
        // into the grid next belongs to AAA and not to SPRINTS.
        type(QStringLiteral("Text2"), QStringLiteral("aaa"));
        click(QStringLiteral("cmdadd"));
        EXPECT_EQ(textOf(QStringLiteral("combonames")), QStringLiteral("AAA"));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("3")));
        // Saving AAA puts it before SPRINTS in the list; the pick still means SPRINTS.
        choose(QStringLiteral("combonames"), QStringLiteral("SPRINTS"));
        EXPECT_EQ(textOf(QStringLiteral("combonames")), QStringLiteral("SPRINTS"));
        EXPECT_EQ(place(0), QStringLiteral("4"));
        // Event 3 was typed but never saved by a button; finding it again shows that picking
        // SPRINTS stored it.
        choose(QStringLiteral("combonames"), QStringLiteral("AAA"));
        EXPECT_EQ(textOf(QStringLiteral("combonames")), QStringLiteral("AAA"));
        EXPECT_EQ(place(0), QStringLiteral("3"));
        click(QStringLiteral("cmdexit"));
    });
    QString name;
    qint16 events = 10;
    form<frmeventsequ>()->sequences(name, events);
    EXPECT_EQ(name, QStringLiteral("AAA"));
    // SPRINTS has its gap closed, with event 2 moved from place 5 to 3, and did not take over the
    // event typed for AAA.
    EXPECT_EQ(rows(QStringLiteral("SELECT number || ':' || event FROM sequence WHERE namee = 'SPRINTS' "
                                  "ORDER BY val(number)")),
              QStringList({QStringLiteral("1:4"), QStringLiteral("2:7"), QStringLiteral("3:2")}));
}

// The name is padded or cut to 11 characters before COPY is added: SPRINTS has 7 and gets four
// blanks, while DISTANCE EVENTS is cut to DISTANCE EV.
TEST(SequenceCopyName, IsFifteenCharacters)
{
    EXPECT_EQ(SequenceCopyName(QStringLiteral("SPRINTS")), QStringLiteral("SPRINTS    COPY"));
    EXPECT_EQ(SequenceCopyName(QStringLiteral("DISTANCE EVENTS")), QStringLiteral("DISTANCE EVCOPY"));
}

} // namespace
