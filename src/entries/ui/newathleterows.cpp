/*
 * Adds ready-made name and sex rows to a grid layout that the caller supplies. The row counter is
 * passed by reference and moves past what was added, so the caller can go on with its own rows
 * below.
 */
#include "entries/ui/newathleterows.h"

#include "common/ui/storedtext.h"
#include "platform/ui/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Calls box for index 0 and then 1, and creates the initial's box itself. Starting at row 0, first
// name and initial share row 0, the last name takes row 1, and row ends as 2.
QLineEdit* addNameRows(QWidget* frame, QGridLayout* g, int& row, const std::function<QLineEdit*(int, int)>& box)
{
    QLineEdit* first = box(0, 10);
    g->addWidget(ctl::label(frame, QStringLiteral("Label1(0)"), QStringLiteral("First Name:"), first), row,
                 0);
    g->addWidget(first, row, 1);
    QLineEdit* initial = ctl::textBox(frame, QStringLiteral("txtInitial"));
    g->addWidget(ctl::label(frame, QStringLiteral("LblInitial"), QStringLiteral("Initial"), initial), row, 2);
    g->addWidget(initial, row++, 3);
    initial->setMaxLength(1);
    QLineEdit* last = box(1, 20);
    g->addWidget(ctl::label(frame, QStringLiteral("Label1(1)"), QStringLiteral("Last Name:"), last), row, 0);
    g->addWidget(last, row++, 1, 1, 3);
    const auto athletes = QStringLiteral("athletes");
    // Ties each box to its column in athletes, so a column name must change here if it changes
    // there.
    storedText(first, athletes, QStringLiteral("FIRST"));
    storedText(initial, athletes, QStringLiteral("MI"));
    storedText(last, athletes, QStringLiteral("LAST"));
    return initial;
}

// The array reference makes the compiler insist on exactly two buttons: index 0 is Male, 1 is
// Female. Sharing the parent frame makes them exclude each other.
void addSexRow(QWidget* frame, QGridLayout* g, int& row, QRadioButton* (&optSex)[2])
{
    auto* sexes = new QHBoxLayout;
    sexes->addWidget(optSex[0] = ctl::option(frame, QStringLiteral("optSex"), 0, QStringLiteral("Male")));
    sexes->addWidget(optSex[1] = ctl::option(frame, QStringLiteral("optSex"), 1, QStringLiteral("Female")));
    g->addLayout(sexes, row++, 1, 1, 3);
}
