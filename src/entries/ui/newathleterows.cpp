#include "entries/ui/newathleterows.h"

#include "platform/ui/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

QLineEdit* addNameRows(QWidget* frame, QGridLayout* g, int& row, const std::function<QLineEdit*(int, int)>& box)
{
    g->addWidget(ctl::label(frame, QStringLiteral("Label1(0)"), QStringLiteral("First Name:")), row, 0);
    g->addWidget(box(0, 10), row, 1);
    g->addWidget(ctl::label(frame, QStringLiteral("LblInitial"), QStringLiteral("Initial")), row, 2);
    QLineEdit* initial = ctl::textBox(frame, QStringLiteral("txtInitial"));
    g->addWidget(initial, row++, 3);
    initial->setMaxLength(1);
    g->addWidget(ctl::label(frame, QStringLiteral("Label1(1)"), QStringLiteral("Last Name:")), row, 0);
    g->addWidget(box(1, 20), row++, 1, 1, 3);
    return initial;
}

void addSexRow(QWidget* frame, QGridLayout* g, int& row, QRadioButton* (&optSex)[2])
{
    auto* sexes = new QHBoxLayout;
    sexes->addWidget(optSex[0] = ctl::option(frame, QStringLiteral("optSex"), 0, QStringLiteral("Male")));
    sexes->addWidget(optSex[1] = ctl::option(frame, QStringLiteral("optSex"), 1, QStringLiteral("Female")));
    g->addLayout(sexes, row++, 1, 1, 3);
}
