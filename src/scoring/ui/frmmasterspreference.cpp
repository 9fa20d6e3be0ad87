/*
 * Shows the meet's events in a grid with tick boxes for separation by age, by gender or by both.
 * The ticks are held by the separation functions, not by this window: SetGrid has them filled, the
 * grid edits them through its source, and SaveGrid has them stored. The three "Make ALL" buttons
 * change the rows in one go and then redraw through showRows. Only OK calls SaveGrid.
 */
#include "scoring/ui/frmmasterspreference.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "scoring/separation.h"

#include "scoring/ui/gridcolours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Makes a label whose long text breaks over several lines, so that it does not force the side
// column wide.
QLabel* wrapped(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), caption);
    l->setWordWrap(true);
    return l;
}
} // namespace

FrmMastersPreference::FrmMastersPreference()
{
    setObjectName(QStringLiteral("FrmMastersPreference"));
    setWindowTitle(QString::fromLatin1(separationmsg::Caption));
    auto* top = new QHBoxLayout(this);
    top->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(
        wrapped(this, "Label1",
                QStringLiteral("MIXED Masters events may be separated by AGE, by GENDER or by BOTH Age and "
                               "Gender when printing results.")));
    side->addWidget(wrapped(
        this, "Label2",
        QStringLiteral(
            "For each event in your meet, please choose the way in which you prefer that results be "
            "separated by checking the appropriate box for each event.  You may return here at any time to "
            "change your choices should you need to.")));
    side->addWidget(
        wrapped(this, "Label3",
                QStringLiteral("Using these buttons may save time over clicking on all the events "
                               "individually.")));
    side->addWidget(CmdByage = ctl::button(this, QStringLiteral("CmdByage"),
                                           QStringLiteral("Make ALL Separated by &AGE")));
    side->addWidget(CmdByGender = ctl::button(this, QStringLiteral("CmdByGender"),
                                              QStringLiteral("Make ALL Separated by &GENDER")));
    side->addWidget(CmdByBoth = ctl::button(this, QStringLiteral("CmdByBoth"),
                                            QStringLiteral("Make ALL Separated by &BOTH")));
    side->addWidget(wrapped(
        this, "Label4",
        QStringLiteral(
            "The choice here affect the SCORING also. If separated by both AGE and GENDER then each "
            "subsgoup is assigned points. If only separating by AGE or GENDER then each of these subgroups "
            "will be assigned points within the group.")));
    side->addStretch();
    side->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK")));
    top->addLayout(side);
    resize(780, 560);

    auto rows = std::make_unique<SeparationGridSource>();
    // The raw pointer has to be taken before the move, which empties rows. The grid owns the
    // source from then on; m_rows is just a view of it for showRows and must not be deleted here.
    m_rows = rows.get();
    TDBGrid1->setSource(std::move(rows));
    // A false result from separateAllAsked leaves the grid as it is. The slots below copy this
    // lambda, since it is local to the constructor.
    const auto all = [this](SeparationColumn c) {
        if (separateAllAsked(c))
            showRows();
    };
    connect(CmdByage, &QPushButton::clicked, this, [all] { all(SepByAge); });
    connect(CmdByGender, &QPushButton::clicked, this, [all] { all(SepByGender); });
    connect(CmdByBoth, &QPushButton::clicked, this, [all] { all(SepByBoth); });
    // A tick the source took back or cleared beside the typed one shows at once.
    connect(TDBGrid1, &Grid::afterColUpdate, this, [this] { TDBGrid1->viewport()->update(); });
    // Saving has to come before the unload. The close box does not pass through here, which is how
    // it discards the ticks.
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        SaveGrid();
        unloadWindow();
    });
}

// Brings the grid in line with the rows after they change outside it. The source reloads first so
// that rebind finds the new rows. The five colours follow SetGrid's column order, with # and EVENT
// both yellow, so a change of columns there needs a matching change here.
void FrmMastersPreference::showRows()
{
    m_rows->load();
    TDBGrid1->rebind();
    paintColumns(TDBGrid1, {QColor(255, 255, 0), QColor(255, 255, 0), QColor(255, 128, 0),
                            QColor(128, 128, 255), QColor(0, 255, 0)});
}

void FrmMastersPreference::SetGrid()
{
    // The rows must be filled before showRows, which loads the source from them.
    fillSeparationRows();
    TDBGrid1->setColumns({GridColumn(QStringLiteral("#"), 400, Qt::AlignCenter).withReadOnly(),
                          GridColumn(QStringLiteral("EVENT"), 1800).withReadOnly(),
                          GridColumn(QStringLiteral("By Age"), 1000, Qt::AlignCenter).withCheckBox(),
                          GridColumn(QStringLiteral("By Gender"), 1000, Qt::AlignCenter).withCheckBox(),
                          GridColumn(QStringLiteral("By BOTH"), 1000, Qt::AlignCenter).withCheckBox()});
    showRows();
    // The column widths above add up to 5200 (400 + 1800 + 3 x 1000); widening them means
    // revisiting this minimum.
    TDBGrid1->setMinimumWidth(twipsToPixels(5600));
}

void FrmMastersPreference::SaveGrid()
{
    saveSeparation();
}
