/*
 * Builds two windows about running a meet over a network. The first shows seven user levels,
 * checks the one held in meetState() when it loads, and writes the choice back to
 * meetState().NetworkUserLevel when OK is clicked. The second warns that saved results are about
 * to be changed; it touches no shared state and hands its answer and the reminder choice back
 * through Loader's reference parameters. Captions and label texts are kept in tables at the top,
 * which the constructors read by index, so the order of the entries matters.
 */
#include "app/ui/frmnetwork.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Line break for the message text; two in a row leave a blank line between paragraphs.
const QString CR = QStringLiteral("\r");

constexpr const char* NetworkCaption = "USING A NETWORK?";
constexpr const char* FrameCaption = "Which Level of User";
// Entry i is the caption of level i + 1, so level 4 reads LevelCaptions[3]. The order must match
// the level numbers, because the position alone decides which level a caption stands for. The &
// makes the digit a keyboard shortcut.
constexpr const char* LevelCaptions[] = {
    "(&1) Single User, NO Network OR ADMIN  (Default)",  "(&2) Network user #2, ENTERING RESULTS and awards",
    "(&3) Network user #3, ENTERING RESULTS and awards", "(&4) Network user #4 Entries,Seeding, Heat Sheets",
    "(&5) Network user #5 Entries,Seeding, Heat Sheets", "(&6) Network user #6,  Meet Results, Scoring",
    "(&7) Network user #7,  Meet Results, Scoring",
};
constexpr const char* LabelTexts[] = {
    "Select the nature of your position on the network (if any). The PRIMARY USER is generally the one "
    "running the meet by entering times.  Secondary (networked) users may perform the tasks shown below.",
    "You MUST ensure that only ONE of each category of user is logged on to the system at any one time.",
    "Read more about Networking under HELP.",
    "NOT using a network?  Just press enter to accept the default  (Single User).",
};
constexpr const char* HelpTitle = "Reminder";

QString helpText()
{
    return QStringLiteral(" When networking there will typically be a time delay in the actions seen on the "
                          "screen depending on the speed of the network being used.") +
           CR +
           QStringLiteral(
               "Those doing SEEDING must be SURE that they are working AHEAD of the main computer(s) "
               "that are Entering Results and those doing meet results and scoring must be SURE "
               "that they are working on events that have been processed by those Entering "
               "Results.") +
           CR + CR +
           QStringLiteral(
               "Entering late athlete entries using the ATHLETE ENTRIES screen requires re-seeding "
               "affected events so this is generally NOT the best way to handle late entries. "
               "Instead Network Users 1,2 and 3 can quickly enter the athletes directly into the "
               "correct heats and lanes on the Enter Results screen.");
}

constexpr const char* DialogCaption = "Network Operation?";
constexpr const char* DialogLabels[] = {
    "As the results of this event are being saved, it has been noticed that you are either about to remove "
    "current results by writing blank times into the file or you are changing previously entered results "
    "for this event.",
    "This might be happening because you have set up a network for entering results at more than one "
    "location.",
    "Keep this warning active if you ARE USING A NETWORK at this meet.",
    "Do you wish to make these changes?",
};
constexpr const char* NoNetworkCaption =
    "This meet is NOT using a network to enter results. Do not show this reminder again.";

// Plain text is set explicitly because QLabel otherwise guesses the format and could treat a text
// as markup. The texts are read as Latin-1, so characters outside that set would come out wrong.
QLabel* wrappedLabel(QWidget* parent, const QString& name, const char* text)
{
    QLabel* l = ctl::label(parent, name, QString::fromLatin1(text));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

// The list has eight places so that a level can be used directly as its index; place 0 stays null
// and is never dereferenced.
FrmNetwork::FrmNetwork() : m_options(8, nullptr)
{
    setObjectName(QStringLiteral("FrmNetwork"));
    setWindowTitle(QString::fromLatin1(NetworkCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(this, QStringLiteral("Label1"), LabelTexts[0]));
    layout->addWidget(wrappedLabel(this, QStringLiteral("Label2"), LabelTexts[1]));
    QGroupBox* frame = ctl::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(FrameCaption));
    auto* frameLayout = new QVBoxLayout(frame);
    for (int level = 1; level <= 7; ++level) {
        QRadioButton* o = ctl::option(frame, QStringLiteral("Option1"), level,
                                      QString::fromLatin1(LevelCaptions[level - 1]));
        // Releasing the mouse over an option hands the focus to OK, so Enter confirms the choice.
        o->installEventFilter(this);
        m_options[level] = o;
        frameLayout->addWidget(o);
    }
    layout->addWidget(frame);
    layout->addWidget(wrappedLabel(this, QStringLiteral("Label3"), LabelTexts[2]));
    layout->addWidget(wrappedLabel(this, QStringLiteral("Label4"), LabelTexts[3]));
    auto* buttons = new QHBoxLayout;
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
    CmdHelp = ctl::button(this, QStringLiteral("CmdHelp"), QStringLiteral("&Terminology Used Here"));
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdHelp);
    layout->addLayout(buttons);
    // Enter accepts the option that load() checked, which is level 1 only when that is the current
    // level.
    setDefaultButton(CmdOK);
    connect(CmdOK, &QPushButton::clicked, this, &FrmNetwork::CmdOK_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &FrmNetwork::CmdHelp_Click);
}

// A stored level outside 1 to 7 checks nothing here, which also keeps the index within the list
// and away from the null place 0.
void FrmNetwork::load()
{
    centerForm();
    const qint16 level = meetState().NetworkUserLevel;
    if (level >= 1 && level <= 7)
        m_options[level]->setChecked(true);
}

// The null test must come before contains(): the list holds a null at place 0, so a null option
// would count as found. The event still goes on to the base class, so the focus change does not by
// itself stop the click from selecting the option.
bool FrmNetwork::eventFilter(QObject* watched, QEvent* event)
{
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (event->type() == QEvent::MouseButtonRelease && option && m_options.contains(option))
        CmdOK->setFocus();
    return BaseWindow::eventFilter(watched, event);
}

// The radio buttons share one frame and exclude each other, so the search can stop at the first
// checked one. With none checked, NetworkUserLevel keeps its old value and the window still
// closes.
void FrmNetwork::CmdOK_Click()
{
    for (int level = 1; level <= 7; ++level) {
        if (m_options[level]->isChecked()) {
            meetState().NetworkUserLevel = static_cast<qint16>(level);
            break;
        }
    }
    unloadWindow();
}

void FrmNetwork::CmdHelp_Click()
{
    MsgBox(helpText(), vb::OKOnly, QString::fromLatin1(HelpTitle));
}

FrmNetworkDialog::FrmNetworkDialog()
{
    setObjectName(QStringLiteral("FrmNetworkDialog"));
    setWindowTitle(QString::fromLatin1(DialogCaption));
    auto* layout = new QVBoxLayout(this);
    // The bound must equal the number of entries in DialogLabels. The names count from 1, so entry
    // 0 becomes Label1.
    for (int i = 0; i < 4; ++i)
        layout->addWidget(wrappedLabel(this, QStringLiteral("Label%1").arg(i + 1), DialogLabels[i]));
    ChkNoNetwork = ctl::checkBox(this, QStringLiteral("ChkNoNetwork"), QString::fromLatin1(NoNetworkCaption));
    layout->addWidget(ChkNoNetwork);
    auto* buttons = new QHBoxLayout;
    CmdYes = ctl::button(this, QStringLiteral("CmdYes"), QStringLiteral("&YES"));
    CmdNo = ctl::button(this, QStringLiteral("CmdNo"), QStringLiteral("&NO"));
    buttons->addWidget(CmdYes);
    buttons->addWidget(CmdNo);
    layout->addLayout(buttons);
    // The value is the reverse of the tick: ticking "Do not show this reminder again" gives 0,
    // clearing it gives 1. The clicked signal comes from user action, not from setChecked() in
    // code.
    connect(ChkNoNetwork, &QCheckBox::clicked, this, [this](bool ticked) { m_keep = ticked ? 0 : 1; });
    // Hiding instead of unloading leaves the window loaded, so Loader can read the answer and do
    // the unloading itself.
    connect(CmdYes, &QPushButton::clicked, this, [this] {
        m_answer = QStringLiteral("Y");
        hide();
    });
    connect(CmdNo, &QPushButton::clicked, this, [this] {
        m_answer = QStringLiteral("N");
        hide();
    });
}

// The reminder stays on unless the user ticks the box.
void FrmNetworkDialog::load()
{
    m_keep = 1;
}

// The answer is "Y" or "N", or empty when the modal run ends without either button, because it is
// cleared first. Callers must therefore allow for three outcomes. For example, ticking the box and
// then clicking NO returns "N" with keepReminder 0.
void FrmNetworkDialog::Loader(QString& answer, qint16& keepReminder)
{
    m_answer.clear();
    runModal(this);
    answer = m_answer;
    keepReminder = m_keep;
    // Both results are copied out before this point, so they do not depend on what unloading does.
    // The test avoids a second unload if the window was already unloaded during the modal run.
    if (isLoaded())
        unloadWindow();
}
