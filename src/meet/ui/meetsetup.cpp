#include "meet/ui/meetsetup.h"

#include "common/ui/storedtext.h"
#include "common/ui/windowhelpers.h"
#include "meet/dqprint.h"
#include "meet/meetsetuprules.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"
#include "store/meetstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <functional>

namespace m = meetsetupmsg;

namespace
{
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

QLineEdit* box(QWidget* parent, const QString& name, int maxLength)
{
    QLineEdit* e = ctl::textBox(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

int chosen(QRadioButton* const* options, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (options[i] && options[i]->isChecked())
            return i;
    return from == 0 ? -1 : 0;
}

void choose(QRadioButton* const* options, int from, int to, int index)
{
    if (index >= from && index <= to && options[index])
        options[index]->setChecked(true);
}

// An incomplete date shows the empty mask.
void setDate(MaskedBox* box, const QString& text)
{
    if (text.contains(QLatin1Char('_')))
        box->clear();
    else
        box->setText(text);
}

// The "Verifying Data..." notice shown while the meet folders' setup files are realigned.
void verifyingNotice(bool shown)
{
    static QPointer<QLabel> notice;
    if (shown) {
        if (!notice) {
            notice = new QLabel(L(m::VerifyingText));
            notice->setObjectName(QStringLiteral("frmSplash4"));
            notice->setWindowTitle(L(m::VerifyingCaption));
            notice->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            QFont f = notice->font();
            f.setPointSize(12);
            f.setBold(true);
            f.setItalic(true);
            notice->setFont(f);
            notice->setMargin(20);
            notice->setAttribute(Qt::WA_DeleteOnClose);
        }
        notice->show();
        CenterForm(notice);
        notice->repaint();
    } else if (notice) {
        notice->close();
    }
}

} // namespace

meetsetup::meetsetup()
{
    setObjectName(QStringLiteral("meetsetup"));
    setWindowTitle(L(m::Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    buildControls();
}

void meetsetup::buildControls()
{
    // The controls stand on a page inside a scroll area, so the whole window stays reachable on a
    // screen lower than the window; on a screen large enough no scroll bar shows.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_page = new QWidget(m_scroll);
    m_scroll->setWidget(m_page);
    outer->addWidget(m_scroll);
    auto* grid = new QGridLayout(m_page);
    // close rows and frames: the window fits a 1280 x 800 screen on a desktop's font
    grid->setVerticalSpacing(3);
    const auto compact = [](QLayout* l) {
        l->setContentsMargins(6, 2, 6, 2);
        l->setSpacing(2);
    };
    int row = 0;
    auto labelled = [&](QGridLayout* g, int r, int c, const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        g->addWidget(label, r, c);
        g->addWidget(w, r, c + 1);
    };

    grid->addWidget(
        ctl::label(this, QStringLiteral("Label18"),
                   QStringLiteral("These three are headers for all reports. Use all three for dates, "
                                  "location etc  for your meet reports.")),
        row++, 0, 1, 4);
    meet0 = box(this, ctl::arrayName(QStringLiteral("meet"), 0), 60);
    Text1 = box(this, QStringLiteral("Text1"), 60);
    Text2 = box(this, QStringLiteral("Text2"), 60);
    TxtAddress2 = box(this, QStringLiteral("TxtAddress2"), 30);
    TxtCity = box(this, QStringLiteral("TxtCity"), 30);
    ComboState = ctl::comboBox(this, QStringLiteral("ComboState"));
    TxtZip = box(this, QStringLiteral("TxtZip"), 10);
    labelled(grid, row, 0, QStringLiteral("Meet Name:"), meet0);
    labelled(grid, row++, 2, QStringLiteral("Pool Address:"), TxtAddress2);
    labelled(grid, row, 0, QStringLiteral("Headline 1:"), Text1);
    labelled(grid, row++, 2, QStringLiteral("City:"), TxtCity);
    labelled(grid, row, 0, QStringLiteral(" Headline 2:"), Text2);
    labelled(grid, row++, 2, QStringLiteral("State:"), ComboState);
    TxtName = box(this, QStringLiteral("TxtName"), 30);
    labelled(grid, row, 0, QStringLiteral("Meet Director Name:"), TxtName);
    labelled(grid, row++, 2, QStringLiteral("Zip:"), TxtZip);
    TxtHostTeam = box(this, QStringLiteral("TxtHostTeam"), 40);
    labelled(grid, row++, 0, QStringLiteral("HOST TEAM NAME:"), TxtHostTeam);
    const struct {
        QLineEdit* box;
        const char* field;
    } stored[] = {{meet0, "NAMEE"},          {Text1, "HEAD1"},  {Text2, "HEAD2"}, {TxtName, "DIRNAME"},
                  {TxtAddress2, "ADDRESS2"}, {TxtCity, "CITY"}, {TxtZip, "ZIP"}};
    for (const auto& b : stored)
        storedText(b.box, QStringLiteral("meet"), L(b.field));

    // Dates.
    ComboDateFormat = ctl::comboBox(this, QStringLiteral("ComboDateFormat"));
    labelled(grid, row, 0, QStringLiteral("Which Date Format?"), ComboDateFormat);
    grid->addWidget(ctl::label(this, QStringLiteral("Label9"),
                               QStringLiteral("Date by which ages are calculated for this meet.")),
                    row++, 2, 1, 2);
    auto dateRow = [&](MaskedBox*& b, const char* name, QLabel*& fmt, const char* fmtName) {
        b = ctl::masked(this, QString::fromLatin1(name), QStringLiteral("##/##/##"));
        fmt = ctl::label(this, QString::fromLatin1(fmtName), QString());
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(b);
        h->addWidget(fmt);
        return w;
    };
    labelled(grid, row, 0, QStringLiteral("Meet Start  Date:"),
             dateRow(meetstart, "meetstart", Label16, "Label16"));
    labelled(grid, row++, 2, QStringLiteral("Age-Up Date:"),
             dateRow(AgeUpDate, "AgeUpDate", Label28, "Label28"));
    labelled(grid, row, 0, QStringLiteral("Meet End Date:"), dateRow(meetend, "meetend", Label17, "Label17"));
    labelled(grid, row++, 2, QStringLiteral("Use Times Since:"),
             dateRow(UseSinceDate, "UseSinceDate", Label30, "Label30"));

    // Limits and surcharges.
    auto* Frame8 = ctl::frame(this, QStringLiteral("Frame8"), QStringLiteral("Entry Event Limits"));
    auto* g8 = new QGridLayout(Frame8);
    compact(g8);
    TxtMax_Indiv = box(Frame8, QStringLiteral("TxtMax_Indiv"), 2);
    TxtMax_Relay = box(Frame8, QStringLiteral("TxtMax_Relay"), 2);
    TxtMax_Total = box(Frame8, QStringLiteral("TxtMax_Total"), 2);
    labelled(g8, 0, 0, QStringLiteral("MAX INDIVIDUAL Entries per Swimmer:"), TxtMax_Indiv);
    labelled(g8, 1, 0, QStringLiteral("MAX RELAY Entries per Swimmer:"), TxtMax_Relay);
    labelled(g8, 2, 0, QStringLiteral("MAX TOTAL Entries per Swimmer:"), TxtMax_Total);
    auto* Frame7 = ctl::frame(this, QStringLiteral("Frame7"), QStringLiteral("Surcharges"));
    auto* g7 = new QGridLayout(Frame7);
    compact(g7);
    g7->addWidget(new QLabel(QStringLiteral("(Enter  2.75 for $2.75)"), Frame7), 0, 0, 1, 2);
    txtTeamSurcharge = box(Frame7, QStringLiteral("txtTeamSurcharge"), 6);
    TxtFacilitySurcharge = box(Frame7, QStringLiteral("TxtFacilitySurcharge"), 6);
    TxtAthleteSurcharge = box(Frame7, QStringLiteral("TxtAthleteSurcharge"), 6);
    labelled(g7, 1, 0, QStringLiteral("TEAM Surcharge:"), txtTeamSurcharge);
    labelled(g7, 2, 0, QStringLiteral("FACILITY Surcharge:"), TxtFacilitySurcharge);
    labelled(g7, 3, 0, QStringLiteral("ATHLETE Surcharge:"), TxtAthleteSurcharge);
    grid->addWidget(Frame8, row, 0, 1, 2);
    grid->addWidget(Frame7, row++, 2, 1, 2);

    // Check boxes, ages, lanes.
    ChkEnforce =
        ctl::checkBox(this, QStringLiteral("ChkEnforce"), QStringLiteral("Enforce Qualifying Times:"));
    ChkAllowRelConversions = ctl::checkBox(this, QStringLiteral("ChkAllowRelConversions"),
                                           QStringLiteral("Allow Relay Course Conversions"));
    ChkMinQTime = ctl::checkBox(this, QStringLiteral("ChkMinQTime"),
                                QStringLiteral("Minimum Qualifing Time for NonConforming Times"));
    ChkPreferred =
        ctl::checkBox(this, QStringLiteral("ChkPreferred"), QStringLiteral("Use Preferred First Names"));
    for (QCheckBox* c : {ChkEnforce, ChkAllowRelConversions, ChkMinQTime, ChkPreferred})
        c->setLayoutDirection(Qt::RightToLeft); // the box to the right of its caption
    grid->addWidget(ChkEnforce, row, 0, 1, 2);
    grid->addWidget(ChkAllowRelConversions, row++, 2, 1, 2);
    grid->addWidget(ChkMinQTime, row, 0, 1, 2);
    grid->addWidget(ChkPreferred, row++, 2, 1, 2);
    TxtMinAge = box(this, QStringLiteral("TxtMinAge"), 2);
    TxtMinAge->setText(QStringLiteral("12"));
    meet3 = box(this, ctl::arrayName(QStringLiteral("meet"), 3), 2);
    labelled(grid, row, 0, QStringLiteral("Minimum Age for OPEN Events?"), TxtMinAge);
    labelled(grid, row++, 2, QStringLiteral("Number of Pool  Lanes:"), meet3);

    // Option frames.
    auto optionFrame = [&](const char* name, const char* caption) {
        auto* f = ctl::frame(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        compact(new QGridLayout(f));
        return f;
    };
    auto addOption = [&](QGroupBox* f, QRadioButton** array, const char* name, int index,
                         const char* caption) {
        array[index] = ctl::option(f, QString::fromLatin1(name), index, QString::fromLatin1(caption));
        // two options to a row
        auto* g = static_cast<QGridLayout*>(f->layout());
        g->addWidget(array[index], g->count() / 2, g->count() % 2);
        array[index]->installEventFilter(this);
        connect(array[index], &QRadioButton::clicked, this, [this, b = array[index]] { optionReleased(b); });
    };
    auto* Frame3 = optionFrame("Frame3", "Entry Data Type");
    addOption(Frame3, optdata, "optdata", 1, "Enter Athletes by TIME");
    addOption(Frame3, optdata, "optdata", 2, "Enter Athletes by HEAT/LANE");
    auto* Frame2 = optionFrame("Frame2", "Meet Type");
    addOption(Frame2, optmeet, "optmeet", 1, "Age Group Meet");
    addOption(Frame2, optmeet, "optmeet", 2, "High School/College");
    addOption(Frame2, optmeet, "optmeet", 3, "Masters Meet");
    optmeet[3]->setEnabled(false);
    auto* Frame4 = optionFrame("Frame4", "Pool Length");
    addOption(Frame4, optlength, "optlength", 1, "25 YARDS      (Y)");
    addOption(Frame4, optlength, "optlength", 2, "25 METERS    (S)");
    addOption(Frame4, optlength, "optlength", 3, "50 METERS    (L)");
    auto* Frame5 = optionFrame("Frame5", "Type of User");
    addOption(Frame5, OptUser, "OptUser", 1, "Novice User");
    addOption(Frame5, OptUser, "OptUser", 2, "Experienced User");
    static_cast<QGridLayout*>(Frame5->layout())
        ->addWidget(ctl::label(Frame5, QStringLiteral("Label32"),
                               QStringLiteral("Determines number of pop-up reminders")),
                    1, 0, 1, 2);
    grid->addWidget(Frame3, row, 0, 1, 2);
    grid->addWidget(Frame2, row++, 2, 1, 2);
    grid->addWidget(Frame4, row, 0, 1, 2);
    grid->addWidget(Frame5, row++, 2, 1, 2);

    txtshowsize = box(this, QStringLiteral("txtshowsize"), 3);
    auto* size = new QWidget(this);
    auto* hs = new QHBoxLayout(size);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(txtshowsize);
    hs->addWidget(new QLabel(QStringLiteral("%"), size));
    hs->addWidget(new QLabel(QStringLiteral("87% Shows Whole Page"), size));
    labelled(grid, row, 0, QStringLiteral("Print/Preview Size:"), size);
    TxtCourseOrder = box(this, QStringLiteral("TxtCourseOrder"), 3);
    labelled(grid, row++, 2, QStringLiteral("Course Order:"), TxtCourseOrder);

    CmdScore = ctl::button(this, QStringLiteral("CmdScore"), QStringLiteral("&Scoring Preferences"));
    Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK"));
    CmdCancelNewMeet =
        ctl::button(this, QStringLiteral("CmdCancelNewMeet"), QStringLiteral("CANCEL New Meet"));
    grid->addWidget(CmdScore, row, 0);
    grid->addWidget(Command1, row, 1);
    grid->addWidget(CmdCancelNewMeet, row++, 2);

    grid->addWidget(ctl::label(this, QStringLiteral("Label27"),
                               QStringLiteral("Choose the Default Printers for your printed reports:")),
                    row++, 0, 1, 4);
    ComboPrimaryPrinter = ctl::comboBox(this, QStringLiteral("ComboPrimaryPrinter"));
    ComboLabelPrinter = ctl::comboBox(this, QStringLiteral("ComboLabelPrinter"));
    labelled(grid, row, 0, QStringLiteral("Primary Printer:"), ComboPrimaryPrinter);
    labelled(grid, row++, 2, QStringLiteral("Label Printer:"), ComboLabelPrinter);

    // Address line and the DQ code set: shown at the bottom, so that the code set can be seen.
    TxtAddress = box(this, QStringLiteral("TxtAddress"), 30);
    auto* Label33 = ctl::label(this, QStringLiteral("Label33"), QStringLiteral("Address:"), TxtAddress);
    grid->addWidget(Label33, row, 0);
    grid->addWidget(TxtAddress, row++, 1);
    auto* Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Which DQ Code Set"));
    auto* h1 = new QHBoxLayout(Frame1);
    for (auto [index, caption] :
         {std::pair{0, "Use USA DQ Codes"}, std::pair{2, "Use Alternative 2 DQ Codes"},
          std::pair{1, "Use Alternative 1 DQ Codes"}}) {
        optdq1[index] = ctl::option(Frame1, QStringLiteral("optdq1"), index, QString::fromLatin1(caption));
        h1->addWidget(optdq1[index]);
        optdq1[index]->installEventFilter(this);
        connect(optdq1[index], &QRadioButton::clicked, this,
                [this, b = optdq1[index]] { optionReleased(b); });
    }
    CmdPrintDQ = ctl::button(Frame1, QStringLiteral("CmdPrintDQ"), QStringLiteral("&Print Codes"));
    h1->addWidget(CmdPrintDQ);
    grid->addWidget(Frame1, row++, 0, 1, 4);

    // Designed selections.
    optdata[1]->setChecked(true);
    optmeet[1]->setChecked(true);
    optlength[1]->setChecked(true);
    OptUser[1]->setChecked(true);
    optdq1[0]->setChecked(true);
    ChkEnforce->setChecked(true);
    ChkAllowRelConversions->setChecked(true);

    for (QCheckBox* c : {ChkEnforce, ChkAllowRelConversions, ChkMinQTime}) {
        c->installEventFilter(this);
        connect(c, &QCheckBox::clicked, this, [this, c] { optionReleased(c); });
    }
    const QList<QWidget*> boxes{meet0,
                                meet3,
                                Text1,
                                Text2,
                                TxtHostTeam,
                                meetstart,
                                meetend,
                                AgeUpDate,
                                UseSinceDate,
                                TxtCourseOrder,
                                TxtMax_Indiv,
                                TxtMax_Relay,
                                TxtMax_Total,
                                TxtMinAge,
                                txtTeamSurcharge,
                                TxtFacilitySurcharge,
                                TxtAthleteSurcharge,
                                txtshowsize};
    for (QWidget* w : boxes)
        onLeaving(w, [this, w] { focusLeft(w); });

    // The focus order.
    const QList<QWidget*> order{meet0,
                                Text1,
                                Text2,
                                TxtName,
                                TxtAddress2,
                                TxtCity,
                                ComboState,
                                TxtZip,
                                ComboDateFormat,
                                meetstart,
                                meetend,
                                AgeUpDate,
                                UseSinceDate,
                                TxtMax_Indiv,
                                TxtMax_Relay,
                                TxtMax_Total,
                                txtTeamSurcharge,
                                TxtFacilitySurcharge,
                                TxtAthleteSurcharge,
                                ChkEnforce,
                                ChkAllowRelConversions,
                                ChkMinQTime,
                                ChkPreferred,
                                TxtMinAge,
                                meet3,
                                optdata[1],
                                optdata[2],
                                txtshowsize,
                                optmeet[1],
                                optmeet[2],
                                optmeet[3],
                                optlength[1],
                                optlength[2],
                                optlength[3],
                                OptUser[1],
                                OptUser[2],
                                ComboPrimaryPrinter,
                                ComboLabelPrinter,
                                CmdScore,
                                Command1,
                                TxtHostTeam,
                                TxtAddress,
                                optdq1[0],
                                optdq1[2],
                                optdq1[1],
                                TxtCourseOrder,
                                CmdPrintDQ,
                                CmdCancelNewMeet};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    setCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &meetsetup::Command1_Click);
    connect(CmdCancelNewMeet, &QPushButton::clicked, this, &meetsetup::CmdCancelNewMeet_Click);
    connect(CmdScore, &QPushButton::clicked, this, &meetsetup::CmdScore_Click);
    connect(CmdPrintDQ, &QPushButton::clicked, this, &meetsetup::CmdPrintDQ_Click);
    connect(ComboDateFormat, &QComboBox::activated, this, &meetsetup::ComboDateFormat_Click);
    connect(ComboDateFormat, &QComboBox::currentIndexChanged, this, [](int index) {
        meetState().DateFormat = index == 1 ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    });
}

void meetsetup::load()
{
    setKeyPreview(true);
    FillStates(ComboState);
    ctl::fillCombo(ComboDateFormat, {QStringLiteral("MM/DD/YY"), QStringLiteral("DD/MM/YY")});
    MeetSetupValues v;
    try {
        loadMeetSetup(v);
    } catch (const std::exception& e) {
        MsgBox(L(m::LoadFailed).arg(QString::fromUtf8(e.what())), vb::Critical);
    }
    toControls(v);
    fitToScreen();
    centerForm();
}

void meetsetup::fitToScreen()
{
    // A fixed size, as the director cannot resize this window: the page's own size, cut to the
    // screen's free area (the scroll bars then take the rest).
    QSize size = m_page->sizeHint();
    const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        const int frame = 40; // title bar and border of the window manager
        // never taller than a 1280 x 800 desktop leaves, whatever the screen
        const int room = std::min(free.height() - frame, 800 - 60);
        if (size.height() > room)
            size = QSize(size.width() + bar, room);
        if (size.width() > free.width())
            size = QSize(free.width(), qMin(size.height() + bar, free.height() - frame));
    }
    setFixedSize(size);
}

void meetsetup::toControls(const MeetSetupValues& v)
{
    meet0->setText(v.meetName);
    Text1->setText(v.head1);
    Text2->setText(v.head2);
    TxtName->setText(v.director);
    TxtAddress->setText(v.address);
    TxtAddress2->setText(v.poolAddress);
    TxtCity->setText(v.city);
    const int state = ComboState->findText(v.state);
    // A stored state that is not a code shows the first code; a new meet shows none.
    ComboState->setCurrentIndex(state >= 0 ? state : (v.hasMeetRow ? 0 : -1));
    TxtZip->setText(v.zip);
    TxtHostTeam->setText(v.hostTeam);
    ComboDateFormat->setCurrentIndex(v.dateFormat);
    showDateFormat();
    m_datesDayFirst = ComboDateFormat->currentIndex() == 1;
    setDate(meetstart, v.meetStart);
    setDate(meetend, v.meetEnd);
    setDate(AgeUpDate, v.ageUp);
    setDate(UseSinceDate, v.useSince);
    TxtMax_Indiv->setText(v.maxIndiv);
    TxtMax_Relay->setText(v.maxRelay);
    TxtMax_Total->setText(v.maxTotal);
    txtTeamSurcharge->setText(v.teamSurcharge);
    TxtFacilitySurcharge->setText(v.facilitySurcharge);
    TxtAthleteSurcharge->setText(v.athleteSurcharge);
    ChkEnforce->setChecked(v.enforce);
    ChkAllowRelConversions->setChecked(v.relayConversions);
    ChkMinQTime->setChecked(v.minQTime);
    ChkPreferred->setChecked(v.preferred);
    TxtMinAge->setText(v.minAge);
    meet3->setText(v.lanes);
    choose(optdata, 1, 2, v.dataType);
    choose(optmeet, 1, 3, v.meetType);
    choose(optlength, 1, 3, v.poolLength);
    choose(OptUser, 1, 2, v.userType);
    choose(optdq1, 0, 2, v.dqSet);
    txtshowsize->setText(v.showSize);
    TxtCourseOrder->setText(v.courseOrder);
    ctl::fillCombo(ComboPrimaryPrinter, v.printers);
    ComboPrimaryPrinter->setCurrentIndex(v.primaryPrinter);
    ctl::fillCombo(ComboLabelPrinter, v.labelPrinters);
    ComboLabelPrinter->setCurrentIndex(v.labelPrinter);
}

MeetSetupValues meetsetup::fromControls() const
{
    MeetSetupValues v;
    v.meetName = meet0->text();
    v.head1 = Text1->text();
    v.head2 = Text2->text();
    v.director = TxtName->text();
    v.address = TxtAddress->text();
    v.poolAddress = TxtAddress2->text();
    v.city = TxtCity->text();
    v.state = ComboState->currentText();
    v.zip = TxtZip->text();
    v.hostTeam = TxtHostTeam->text();
    v.dateFormat = ComboDateFormat->currentIndex() == 1 ? 1 : 0;
    v.meetStart = meetstart->text();
    v.meetEnd = meetend->text();
    v.ageUp = AgeUpDate->text();
    v.useSince = UseSinceDate->text();
    v.maxIndiv = TxtMax_Indiv->text();
    v.maxRelay = TxtMax_Relay->text();
    v.maxTotal = TxtMax_Total->text();
    v.teamSurcharge = txtTeamSurcharge->text();
    v.facilitySurcharge = TxtFacilitySurcharge->text();
    v.athleteSurcharge = TxtAthleteSurcharge->text();
    // A greyed box counts as ticked for the three options, as not ticked for preferred names.
    v.enforce = ChkEnforce->checkState() != Qt::Unchecked;
    v.relayConversions = ChkAllowRelConversions->checkState() != Qt::Unchecked;
    v.minQTime = ChkMinQTime->checkState() != Qt::Unchecked;
    v.preferred = ChkPreferred->checkState() == Qt::Checked;
    v.minAge = TxtMinAge->text();
    v.lanes = meet3->text();
    v.dataType = chosen(optdata, 1, 2);
    v.meetType = chosen(optmeet, 1, 3);
    v.poolLength = chosen(optlength, 1, 3);
    v.userType = chosen(OptUser, 1, 2);
    v.dqSet = chosen(optdq1, 0, 2);
    v.showSize = txtshowsize->text();
    v.courseOrder = TxtCourseOrder->text();
    for (int i = 0; i < ComboPrimaryPrinter->count(); ++i)
        v.printers << ComboPrimaryPrinter->itemText(i);
    v.primaryPrinter = ComboPrimaryPrinter->currentIndex();
    for (int i = 0; i < ComboLabelPrinter->count(); ++i)
        v.labelPrinters << ComboLabelPrinter->itemText(i);
    v.labelPrinter = ComboLabelPrinter->currentIndex();
    return v;
}

void meetsetup::Loader(qint16& newMeet)
{
    ensureLoaded();
    CmdCancelNewMeet->setVisible(newMeet != 0);
    NewMeetMode = newMeet;
    runModal(this);
    newMeet = NewMeetMode;
}

void meetsetup::presetNewMeet()
{
    ensureLoaded();
    meet0->setText(QStringLiteral("NEW MEET"));
    Text1->setText(QStringLiteral("New Headline 1"));
    Text2->setText(QStringLiteral("New Headline 2"));
    TxtCourseOrder->setText(QStringLiteral("YSL"));
    for (MaskedBox* date : {AgeUpDate, meetstart, meetend})
        date->clear();
    for (QRadioButton* option : {optdata[1], optmeet[1], optlength[1]})
        option->setChecked(true);
    meet3->setText(QStringLiteral("6"));
}

void meetsetup::hilite(QLineEdit* box)
{
    box->setSelection(0, box->text().size());
}

bool meetsetup::runOK()
{
    NewMeetMode = 0;
    KeepOpen = 0;
    MeetSetupValues v = fromControls();
    const bool stored = saveMeetSetup(v, verifyingNotice);
    // The checks may have tidied these boxes.
    TxtMax_Indiv->setText(v.maxIndiv);
    TxtMax_Relay->setText(v.maxRelay);
    TxtMax_Total->setText(v.maxTotal);
    txtTeamSurcharge->setText(v.teamSurcharge);
    TxtFacilitySurcharge->setText(v.facilitySurcharge);
    TxtAthleteSurcharge->setText(v.athleteSurcharge);
    if (!stored) {
        KeepOpen = -1;
        return false;
    }
    NewMeetMode = 0;
    return true;
}

void meetsetup::Command1_Click()
{
    if (runOK())
        unloadWindow(vb::FormCode);
}

void meetsetup::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != vb::FormControlMenu)
        return;
    runOK();
    if (KeepOpen) {
        cancel = true;
        KeepOpen = 0;
    }
}

void meetsetup::CmdCancelNewMeet_Click()
{
    NewMeetMode = -1;
    unloadWindow(vb::FormCode);
}

void meetsetup::CmdScore_Click()
{
    WindowRegistry::open(QStringLiteral("frmscoring"), L(m::ScoringScreen));
}

void meetsetup::CmdPrintDQ_Click()
{
    printDqCodes(chosen(optdq1, 0, 2));
    update();
}

// The director's choice: the date boxes are shown again in the new order, holding the same dates.
void meetsetup::ComboDateFormat_Click()
{
    const bool dayFirst = ComboDateFormat->currentIndex() == 1;
    if (dayFirst != m_datesDayFirst) {
        for (MaskedBox* box : {meetstart, meetend, AgeUpDate, UseSinceDate})
            setDate(box, reorderedDateBox(box->text(), m_datesDayFirst, dayFirst));
        m_datesDayFirst = dayFirst;
    }
    showDateFormat();
}

void meetsetup::showDateFormat()
{
    const QString text = ComboDateFormat->currentText().left(9);
    for (QLabel* l : {Label16, Label17, Label28, Label30})
        l->setText(text);
    meetState().DateFormat =
        ComboDateFormat->currentIndex() == 1 ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    update();
}

void meetsetup::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        MsgBox(L(m::BriefHelp), vb::Information, L(m::BriefHelpTitle));
        keyCode = 0;
    }
}

void meetsetup::keyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNextChild();
        return;
    }
    // The window's own focus child: the window may not be the active one yet when keys arrive.
    QWidget* f = focusWidget();
    if (f == TxtCourseOrder) {
        QString text = TxtCourseOrder->text();
        courseOrderKey(keyAscii, text);
        if (keyAscii == 0)
            TxtCourseOrder->setText(text);
    } else if (f == TxtMax_Indiv || f == TxtMax_Relay || f == TxtMax_Total || f == TxtMinAge ||
               f == txtshowsize) {
        digitsKey(keyAscii);
    } else if (f == txtTeamSurcharge || f == TxtFacilitySurcharge || f == TxtAthleteSurcharge) {
        auto* e = static_cast<QLineEdit*>(f);
        QString text = e->text();
        amountKey(keyAscii, text);
        if (keyAscii == 0 && text != e->text())
            e->setText(text);
    }
}

bool meetsetup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (watched == meet0 || watched == meet3)
            m_laneText = meet3->text();
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, [this, e] { hilite(e); });
        break;
    }
    case QEvent::MouseButtonPress:
        m_released = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        m_released = qobject_cast<QAbstractButton*>(watched);
        break;
    default:
        break;
    }
    return BaseWindow::eventFilter(watched, event);
}

void meetsetup::focusLeft(QWidget* w)
{
    const bool dayFirst = ComboDateFormat->currentIndex() == 1;
    auto apply = [](QLineEdit* e, const std::function<void(QString&)>& rule) {
        QString t = e->text();
        rule(t);
        if (t != e->text())
            e->setText(t);
    };
    if (w == meet0) {
        apply(meet0, meetNameRule);
    } else if (w == meet3) {
        QString t = meet3->text();
        if (!lanesRule(t, m_laneText)) {
            QApplication::beep();
            meet3->setText(t);
            refocus(meet3);
        }
    } else if (auto* d = qobject_cast<MaskedBox*>(w)) {
        QString t = d->text();
        dateRule(t, dayFirst);
        if (t != d->text())
            setDate(d, t);
    } else if (w == TxtCourseOrder) {
        QString t = TxtCourseOrder->text();
        const bool ok = courseOrderRule(t, chosen(optlength, 1, 3));
        TxtCourseOrder->setText(t);
        if (!ok)
            refocus(TxtCourseOrder);
    } else if (w == TxtMax_Indiv || w == TxtMax_Relay) {
        apply(static_cast<QLineEdit*>(w), limitRule);
    } else if (w == TxtMax_Total) {
        apply(TxtMax_Total, totalLimitRule);
    } else if (w == TxtMinAge) {
        apply(TxtMinAge, minAgeRule);
    } else if (w == txtTeamSurcharge || w == TxtFacilitySurcharge || w == TxtAthleteSurcharge) {
        apply(static_cast<QLineEdit*>(w), surchargeRule);
    } else if (w == txtshowsize) {
        apply(txtshowsize, showSizeRule);
    }
}

void meetsetup::optionReleased(QAbstractButton* b)
{
    // Only a click with the mouse explains itself; a keyboard choice does not.
    if (b != m_released)
        return;
    m_released = nullptr;
    if (b == optlength[1] || b == optlength[2] || b == optlength[3]) {
        TxtCourseOrder->setText(standardCourseOrder(chosen(optlength, 1, 3)));
        MsgBox(L(m::PoolNote), vb::Information, L(m::ReminderTitle));
    } else if (b == optdata[2]) {
        MsgBox(L(m::HeatLaneNote), vb::Information, L(m::NoteTitle));
        MsgBox(L(m::ActiveSoon), vb::OKOnly, L(m::ReminderTitle));
        optdata[1]->setChecked(true);
    } else if (b == optdata[1]) {
        MsgBox(L(m::TimeNote), vb::Information, L(m::NoteTitle));
    } else if (b == optdq1[0] || b == optdq1[1] || b == optdq1[2]) {
        MsgBox(L(m::DqWarning), vb::Critical, L(m::WarningTitle));
    } else if (b == OptUser[2]) {
        MsgBox(L(m::ExperiencedNote), vb::Information, L(m::ReminderTitle));
    } else if (b == ChkEnforce && ChkEnforce->isChecked()) {
        MsgBox(L(m::EnforceHelp), vb::OKOnly, QString());
    } else if (b == ChkAllowRelConversions && ChkAllowRelConversions->isChecked()) {
        MsgBox(L(m::RelayConversionHelp), vb::OKOnly, QString());
    } else if (b == ChkMinQTime && ChkMinQTime->isChecked()) {
        MsgBox(L(m::MinQTimeHelp), vb::OKOnly, QString());
    }
}
