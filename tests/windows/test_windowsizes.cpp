#include "app/ui/areawindows.h"
#include "common/ui/fontfit.h"
#include "platform/db/database.h"
#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "results/ui/frmchangedata.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/schema.h"
#include "support/safestanswers.h"
#include "support/testmeet.h"
#include "support/testpaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <memory>

#include <gtest/gtest.h>

namespace
{

// The smallest screen the program is made for, less the title bar and a desktop panel.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800 - 60;

// The windows are measured on the smallest screen itself, not on the offscreen platform's 800 x 600,
// where a window that fits itself to the screen hides the size it opens with on a real one. Set
// before main() makes the application.
const bool kOnTheSmallestScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" CORVALEN_SOURCE_DIR "/../tests/windows/smallestscreen.json");
    return true;
}();

// The font a Debian desktop hands the program: its platform theme sets the application font, and
// the default there is DejaVu Sans at 10 points (on a 96-dpi screen), larger than the offscreen
// platform's own 9 points.
QFont desktopFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

class WindowSizeTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_font = QApplication::font();
        QApplication::setFont(desktopFont());
        m_prompts = installPrompts(&m_answers);
        m_runner = installModalRunner(&m_answers);
        // a meet of the store, as the program leaves it after start-up
        copyTestMeet(home());
        openTestMeet(home());
        MeetState& s = meetState();
        ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
        registerAreaWindows();
        ASSERT_TRUE(kOnTheSmallestScreen);
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(kScreenWidth, 800));
    }
    void TearDown() override
    {
        WindowRegistry::unloadAll();
        installPrompts(m_prompts);
        installModalRunner(m_runner);
        QApplication::setFont(m_font);
        WindowTest::TearDown();
    }

    SafestAnswers m_answers;
    Prompts* m_prompts = nullptr;
    ModalRunner* m_runner = nullptr;
    QFont m_font;
};

// The size a window opens with: the size it gives itself, else what its layout asks for.
QSize openingSize(QWidget* w)
{
    return w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
}


// The window at the size it opens with, shown as the director sees it.
void showAtOpeningSize(BaseWindow* w)
{
    w->ensurePolished();
    if (w->layout())
        w->layout()->activate();
    w->resize(openingSize(w));
    w->show();
    QCoreApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
}

QString nameOf(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The captions the window shows only in part: buttons, check boxes and options whose text is wider
// or taller than the room the style gives it, labels smaller than their text, group titles wider
// than their frame, grid headings wider than their column, and controls that stick out of the
// control that holds them (a control kept wholly out of sight is not shown at all).
QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    const auto tell = [&](const QWidget* w, const QString& caption, QSize need, QSize has) {
        cut << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                   .arg(nameOf(w), caption)
                   .arg(need.width())
                   .arg(need.height())
                   .arg(has.width())
                   .arg(has.height());
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        QWidget* parent = w->parentWidget();
        if (parent && !parent->inherits("QAbstractScrollArea") && parent->objectName() != QLatin1String("qt_scrollarea_viewport")
            && !parent->rect().contains(w->geometry()) && parent->rect().intersects(w->geometry()))
            cut << QStringLiteral("%1 at %2,%3 %4 x %5 sticks out of %6 (%7 x %8)")
                       .arg(nameOf(w))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(nameOf(parent))
                       .arg(parent->width())
                       .arg(parent->height());
        if (auto* a = qobject_cast<QScrollArea*>(w); a && a->widget()) {
            // a panel that scrolls only up and down must be as wide as its controls
            if (a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                a->widget()->minimumSizeHint().width() > a->viewport()->width())
                tell(a, QStringLiteral("its panel"), a->widget()->minimumSizeHint(), a->viewport()->size());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const CaptionRoom room = buttonCaptionRoom(b);
            if (room.needs.isEmpty())
                continue;
            QSize need = room.needs;
            if (qobject_cast<QPushButton*>(b) && !b->icon().isNull())
                need.rwidth() += b->iconSize().width() + 4;
            if (room.has.width() < need.width() || room.has.height() < need.height())
                tell(b, b->text(), need, room.has);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().trimmed().isEmpty())
                continue;
            if (l->wordWrap()) {
                const int need = l->heightForWidth(l->width());
                if (need > l->height())
                    tell(l, l->text(), QSize(l->width(), need), l->size());
            } else {
                const QSize need = l->minimumSizeHint();
                if (l->width() < need.width() || l->height() < need.height())
                    tell(l, l->text(), need, l->size());
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty())
                continue;
            const QSize need = g->fontMetrics().size(Qt::TextShowMnemonic, g->title()) + QSize(16, 0);
            if (g->width() < need.width())
                tell(g, g->title(), need, g->size());
        } else if (auto* t = qobject_cast<Grid*>(w)) {
            const QHeaderView* h = t->horizontalHeader();
            if (!h->isVisibleTo(window))
                continue;
            for (int c = 0; c < h->count(); ++c) {
                const QString heading = t->model()->headerData(c, Qt::Horizontal).toString();
                if (h->isSectionHidden(c) || heading.trimmed().isEmpty())
                    continue;
                if (h->sectionSize(c) < h->sectionSizeHint(c))
                    tell(t, heading, QSize(h->sectionSizeHint(c), h->height()), QSize(h->sectionSize(c), h->height()));
            }
        }
    }
    return cut;
}
} // namespace

TEST_F(WindowSizeTest, EveryRegisteredWindowFitsTheSmallestScreen)
{
    const QStringList names = WindowRegistry::registered();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        BaseWindow* w = WindowRegistry::get(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        w->ensurePolished();
        if (w->layout())
            w->layout()->activate();
        const QSize opens = openingSize(w);
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        const std::string what = QStringLiteral("%1 opens %2 x %3, needs at least %4 x %5")
                                     .arg(name)
                                     .arg(opens.width())
                                     .arg(opens.height())
                                     .arg(least.width())
                                     .arg(least.height())
                                     .toStdString();
        EXPECT_LE(opens.width(), kScreenWidth) << what;
        EXPECT_LE(opens.height(), kScreenHeight) << what;
        EXPECT_LE(least.width(), kScreenWidth) << what;
        EXPECT_LE(least.height(), kScreenHeight) << what;
        WindowRegistry::unloadAll();
    }
}

// Shown as the program shows it (a window that places itself does so while it loads, before its
// layout has sized it), every window stands wholly on the screen.
TEST_F(WindowSizeTest, EveryRegisteredWindowOpensOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& name : WindowRegistry::registered()) {
        BaseWindow* w = WindowRegistry::get(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        w->show();
        QCoreApplication::processEvents();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << name.toStdString() << " opens at " << frame.x() << ","
                                            << frame.y() << " " << frame.width() << " x " << frame.height();
        w->hide();
        WindowRegistry::unloadAll();
    }
}

// Opened on the desktop's font at the size it opens with, no window cuts a caption.
TEST_F(WindowSizeTest, NoWindowCutsACaption)
{
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    for (const QString& name : WindowRegistry::registered()) {
        BaseWindow* w = WindowRegistry::get(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        showAtOpeningSize(w);
        const QStringList cut = cutCaptions(w);
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << " at " << w->width() << " x " << w->height() << ":\n  "
                                   << cut.join(QStringLiteral("\n  ")).toStdString();
        w->hide();
        WindowRegistry::unloadAll();
    }
}

// A column given a width narrower than its heading on the desktop's font widens to show it whole,
// also when its heading changes.
TEST_F(WindowSizeTest, GridColumnsAreNeverNarrowerThanTheirHeadings)
{
    GridArray rows(1, 2, 0, 3);
    Grid grid(nullptr, QStringLiteral("TDBGrid1"));
    grid.setArray(&rows);
    const struct {
        const char* heading;
        int twips;
    } cases[] = {{"DESCRIPTION", 1200}, {"Agegroup", 800}, {"BONUS SWIM", 700}, {"EV#", 400}};
    std::vector<GridColumn> columns;
    for (const auto& c : cases)
        columns.emplace_back(QString::fromLatin1(c.heading), c.twips);
    grid.setColumns(columns);
    const QHeaderView* h = grid.horizontalHeader();
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << cases[c].heading;
        EXPECT_GE(h->sectionSize(c), twipsToPixels(cases[c].twips)) << cases[c].heading;
    }
    // a wide column keeps its width
    EXPECT_EQ(h->sectionSize(3), std::max(twipsToPixels(400), h->sectionSizeHint(3)));
    grid.setCaption(3, QStringLiteral("ALTERNATING HEATS"));
    EXPECT_GE(h->sectionSize(3), h->sectionSizeHint(3));
}

// The event editor opens with room for several events in its grid, not three.
TEST_F(WindowSizeTest, TheEventEditorsGridShowsSixEvents)
{
    BaseWindow* w = WindowRegistry::get(QStringLiteral("eventlist"));
    ASSERT_NE(w, nullptr);
    showAtOpeningSize(w);
    auto* grid = w->findChild<Grid*>(QStringLiteral("TDBGrid1"));
    ASSERT_NE(grid, nullptr);
    const int rows = (grid->viewport()->height()) / grid->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rows, 6) << "grid " << grid->width() << " x " << grid->height();
    EXPECT_LE(w->height(), kScreenHeight);
    w->hide();
}

// The event editor shows each grid column's widest stored value whole, and each list its longest
// item.
TEST_F(WindowSizeTest, TheEventEditorShowsItsWidestValuesAndListItemsWhole)
{
    // An event with the widest value each column of the grid shows.
    meetDatabase().execute(QStringLiteral("DELETE FROM events"));
    meetDatabase().execute(QStringLiteral(
        "INSERT INTO events (EVENTNUM, Sub, EVENTSEX, AgeGroup, subagegroup, EVENTDIST, "
        "ShortStroke, rounds, lanes, IR, FEE, \"DESC\", prelims, finals, Type, Score, MultiAge, "
        "alternatingevents, splitevent, LOW, HIGH, SX, STROKENAME) VALUES (999, 'E', 'WOMENS', "
        "'10&UN', '10&UN', 1650, 'MED.REL.', 'P/F', '10/10', 'R', '99.99', '7', 'S->F', "
        "'F->S', 'SWIM-OFF Event', 'YES', 'YES', '999', 'YES', '0', '109', 'F', "
        "'MEDLEY RELAY')"));
    BaseWindow* w = WindowRegistry::get(QStringLiteral("eventlist"));
    ASSERT_NE(w, nullptr);
    showAtOpeningSize(w);
    auto* grid = w->findChild<Grid*>(QStringLiteral("TDBGrid1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    const QHeaderView* h = grid->horizontalHeader();
    // The room a cell's text needs, as the grid's delegate measures it, and the grid line.
    QStyleOptionViewItem cell;
    cell.initFrom(grid);
    cell.widget = grid;
    cell.font = grid->font();
    cell.locale = grid->locale(); // as the view shows numbers: without group separators
    cell.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto need = [&](int c) {
        const QModelIndex index = grid->model()->index(0, c);
        return grid->itemDelegateForIndex(index)->sizeHint(cell, index).width() + (grid->showGrid() ? 1 : 0);
    };
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(h->sectionSize(c), need(c))
            << heading.toStdString() << " \"" << grid->text(0, c).toStdString() << "\"";
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << heading.toStdString();
    }
    for (QComboBox* box : w->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(w))
            continue;
        QStyleOptionComboBox o;
        o.initFrom(box);
        o.editable = box->isEditable();
        o.frame = box->hasFrame();
        const int room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, box).width() -
            2;
        for (int i = 0; i < box->count(); ++i)
            EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->itemText(i)))
                << box->objectName().toStdString() << " \"" << box->itemText(i).toStdString() << "\"";
    }
    EXPECT_LE(w->width(), kScreenWidth);
    w->hide();
}

// A box whose text is stored in a Text field takes no more characters than the field stores, so the
// director meets the limit while typing ("Pool Records" is never stored cut without a word).
TEST_F(WindowSizeTest, EveryBoxOfAStoredTextFieldTakesNoMoreThanTheFieldStores)
{
    const struct {
        const char* window;
        const char* box;
        const char* table;
        const char* field;
    } boxes[] = {
        {"FrmEntries", "text1(0)", "athletes", "FIRST"},
        {"FrmEntries", "text1(1)", "athletes", "LAST"},
        {"FrmEntries", "text1(2)", "athletes", "MI"},
        {"FrmEntries", "text1(3)", "athletes", "AGE"},
        {"FrmEntries", "text1(5)", "athletes", "REG"},
        {"FrmEntries", "TxTPreferred", "athletes", "NICKNAME"},
        {"FrmEntries", "TxtGrade", "athletes", "SCHOOLYR"},
        {"frmnewcomp", "Text1(0)", "athletes", "FIRST"},
        {"frmnewcomp", "txtInitial", "athletes", "MI"},
        {"frmnewcomp", "Text1(1)", "athletes", "LAST"},
        {"frmnewcomp", "Text1(3)", "athletes", "AGE"},
        {"frmnewcomp", "Text1(5)", "athletes", "REG"},
        {"frmnewcomp", "TxtGrade", "athletes", "SCHOOLYR"},
        {"FrmNewRelayAthlete", "Text1(0)", "athletes", "FIRST"},
        {"FrmNewRelayAthlete", "Text1(1)", "athletes", "LAST"},
        {"FrmNewRelayAthlete", "Text1(2)", "athletes", "SCHOOLYR"},
        {"FrmNewRelayAthlete", "Text1(3)", "athletes", "AGE"},
        {"FrmNewRelayAthlete", "Text1(5)", "athletes", "REG"},
        {"frmchangedata", "Text1(0)", "athletes", "FIRST"},
        {"frmchangedata", "Text1(1)", "athletes", "LAST"},
        {"frmchangedata", "Text1(2)", "athletes", "NICKNAME"},
        {"frmchangedata", "Text1(4)", "athletes", "SEX"},
        {"frmchangedata", "TxtInitial", "athletes", "MI"},
        {"frmchangedata", "TxtGrade", "athletes", "SCHOOLYR"},
        {"frmchteam", "txtName", "teams", "NAMEE"},
        {"frmchteam", "txtInitials", "teams", "INITIALS"},
        {"frmchteam", "txtAddr1", "teams", "ADDR1"},
        {"frmchteam", "txtCity", "teams", "CITY"},
        {"frmchteam", "txtEmail", "teams", "EMAIL"},
        {"meetsetup", "meet(0)", "meet", "NAMEE"},
        {"meetsetup", "Text1", "meet", "HEAD1"},
        {"meetsetup", "Text2", "meet", "HEAD2"},
        {"meetsetup", "TxtName", "meet", "DIRNAME"},
        {"meetsetup", "TxtAddress2", "meet", "ADDRESS2"},
        {"meetsetup", "TxtCity", "meet", "CITY"},
        {"meetsetup", "TxtZip", "meet", "ZIP"},
        {"eventlist", "txtfee", "events", "FEE"},
        {"eventlist", "TxtLo", "events", "LOW"},
        {"eventlist", "TxtHi", "events", "HIGH"},
        {"FrmAddSequence", "TxTSequenceName", "sequences", "NAMEE"},
        {"Records", "txtnew", "records", "NAMEE"},
        {"FrmAddACut", "TxtName", "cuts", "Name"},
        {"FrmEditCut", "TxtNewName", "cuts", "Name"},
        {"sponsors", "Text1(1)", "messages", "MESSAGE1"},
        {"frmdivisions", "Text2(1)", "divisions", "NAMEe"},
    };
    for (const auto& b : boxes) {
        const std::string what = std::string(b.window) + " " + b.box;
        // The results screen makes its change-data window itself, not through a name of the registry.
        std::unique_ptr<BaseWindow> own;
        if (std::string(b.window) == "frmchangedata")
            own = std::make_unique<frmchangedata>();
        BaseWindow* w = own ? own.get() : WindowRegistry::get(QString::fromLatin1(b.window));
        ASSERT_NE(w, nullptr) << what;
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(b.box));
        ASSERT_NE(box, nullptr) << what;
        const int width = schemaTextWidth(QString::fromLatin1(b.table), QString::fromLatin1(b.field));
        ASSERT_GT(width, 0) << what;
        EXPECT_LE(box->maxLength(), width) << what;
        box->setText(QString(width + 5, QLatin1Char('W')));
        EXPECT_LE(box->text().size(), width) << what;
        WindowRegistry::unloadAll();
    }
}

// Not maximised, the results screen fits the smallest screen, shows its right-hand panel whole and
// leaves the grid the room of its Name to Time columns.
TEST_F(WindowSizeTest, TheResultsScreenShowsNameToTimeAndItsPanelWhenNotMaximised)
{
    BaseWindow* w = WindowRegistry::get(QStringLiteral("ENTERINGRESULTS"));
    ASSERT_NE(w, nullptr);
    w->setWindowState(Qt::WindowNoState);
    EXPECT_LE(w->width(), kScreenWidth);
    EXPECT_LE(w->height(), kScreenHeight);
    w->show();
    QCoreApplication::processEvents();
    auto* panel = w->findChild<QScrollArea*>(QStringLiteral("PanelScroll"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->widget(), nullptr);
    EXPECT_GE(panel->viewport()->width(), panel->widget()->minimumSizeHint().width());
    EXPECT_GE(panel->viewport()->width(), panel->widget()->sizeHint().width());
    auto* grid = w->findChild<Grid*>(QStringLiteral("TDBGrid1"));
    ASSERT_NE(grid, nullptr);
    // JD, PL, Name, Age, Sex, Team, Seed, Ht, Ln and Time at their drawn widths
    EXPECT_GE(grid->viewport()->width(), twipsToPixels(350 + 350 + 2200 + 400 + 350 + 1500 + 750 + 300 + 300 + 750));
    w->hide();
}

// On the desktop's font the cut-off times grid and the records grid show each column's widest text
// whole: an event number with its sub letter, a record of ten minutes and more.
TEST_F(WindowSizeTest, TheCutAndRecordGridsShowEveryTextWhole)
{
    Database& db = *meetState().MeetDatabase;
    for (const char* sub : {"A", "B"})
        db.execute(
            QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, eventdist, strokename, ShortStroke, "
                           "strokecode, IR, AgeGroup, Low, High, DESC, MultiAge, Sub, subagegroup, Course) "
                           "VALUES (998, 'WOMEN', 'F', 1650, 'FREESTYLE', 'FREE', 'A', 'I', '13&OVER', '13', "
                           "'109', '1', 'YES', ?, '13-14', 'Y')"),
            {QString::fromLatin1(sub)});
    for (const char* sub : {"A", "B"})
        db.execute(QStringLiteral("INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) "
                                  "VALUES (998, ?, '1079.99', 'STATE', '1', 'M')"),
                   {QString::fromLatin1(sub)});
    db.execute(QStringLiteral("DELETE FROM records"));
    db.execute(QStringLiteral(
        "INSERT INTO records (namee, event, sub, first, last, team, time, mm, dd, date) "
        "VALUES ('POOL', 998, 'A', 'Alexandrina', 'Montgomery-Westbro', 'NORTHWESTERN AQUATIC', "
        "'17:59.99', '12', '31', '26')"));
    for (const char* name : {"frmcut", "Records"}) {
        SCOPED_TRACE(name);
        BaseWindow* w = WindowRegistry::get(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        showAtOpeningSize(w);
        auto* grid = w->findChild<Grid*>(QStringLiteral("TDBGrid1"));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->rowCount(), 0);
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->colCount(); ++c)
                texts << grid->text(r, c);
        EXPECT_TRUE(texts.contains(QStringLiteral("17:59.99")) ||
                    std::any_of(texts.cbegin(), texts.cend(),
                                [](const QString& t) {
                                    return t.contains(QLatin1String("998")) && t.contains(QLatin1Char('A'));
                                }))
            << texts.join(QLatin1Char('|')).toStdString();
        for (int c = 0; c < grid->colCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            EXPECT_GE(grid->columnWidth(c), grid->textWidth(c))
                << "column " << c << " "
                << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        w->hide();
        WindowRegistry::unloadAll();
    }
}

// The classics qualifier screen keeps the two lines of its note on the classics meet's number
// whole, at the size it opens with and at the least size it allows.
TEST_F(WindowSizeTest, TheClassicsScreenShowsItsNoteWhole)
{
    BaseWindow* w = WindowRegistry::get(QStringLiteral("frmsTavrin"));
    ASSERT_NE(w, nullptr);
    showAtOpeningSize(w);
    auto* note = w->findChild<QLabel*>(QStringLiteral("Label13"));
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->height(), note->heightForWidth(note->width()))
        << "at " << w->width() << " x " << w->height();
    EXPECT_TRUE(cutCaptions(w).filter(QStringLiteral("Label13")).isEmpty());
    w->resize(w->minimumSizeHint().expandedTo(w->minimumSize()));
    QCoreApplication::processEvents();
    w->layout()->activate();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()))
        << "at " << w->width() << " x " << w->height();
    EXPECT_TRUE(cutCaptions(w).filter(QStringLiteral("Label13")).isEmpty())
        << cutCaptions(w).join(QLatin1Char('\n')).toStdString();
    w->hide();
}
