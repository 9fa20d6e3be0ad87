/*
 * Lays out a window with a grid of points by place beside a combo box and two buttons. Loading
 * calls the shared getpoints routine first, then gives the grid its source and columns, and fills
 * the combo box last.
 */
#include "scoring/ui/formpointvalues.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "scoring/pointvalues.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

FormPointValues::FormPointValues()
{
    setObjectName(QStringLiteral("FormPointValues"));
    setWindowTitle(QStringLiteral("Scoring Point Values"));
    auto* l = new QHBoxLayout(this);
    l->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(ComboPlaces = ctl::comboBox(this, QStringLiteral("ComboPlaces")));
    side->addStretch();
    side->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("E&xit")));
    side->addWidget(Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("Command2")));
    l->addLayout(side);
    resize(480, 520);
}

// The leading :: picks the free function of the same name; without it this method would call
// itself without end.
void FormPointValues::getpoints()
{
    ::getpoints();
}

void FormPointValues::load()
{
    getpoints();
    TDBGrid1->setSource(pointValuesViewerSource());
    TDBGrid1->setColumns({GridColumn(QStringLiteral("PLACE"), 1000, Qt::AlignCenter).withReadOnly(),
                          GridColumn(QStringLiteral("INDIV."), 1200, Qt::AlignCenter),
                          GridColumn(QStringLiteral("RELAY"), 1200, Qt::AlignCenter)});
    // Makes sixteen entries: 1 to 10, then the even counts 12, 14, 16, 18 and 20, then SPECIAL.
    // For i = 1 the text is "1 Place", for i = 2 it is "2 Places".
    QStringList places;
    for (int i = 1; i <= 10; ++i)
        places << QString::number(i) + (i == 1 ? QStringLiteral(" Place") : QStringLiteral(" Places"));
    for (int i = 12; i <= 20; i += 2)
        places << QString::number(i) + QStringLiteral(" Places");
    places << QStringLiteral("SPECIAL");
    ctl::fillCombo(ComboPlaces, places);
}
