#include "sync/ui/frmshowerrors.h"

#include "platform/ui/controls.h"
#include "sync/syncerrors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace
{

// The window's width and the list's, in twips.
constexpr int WindowWidth = 13200;
constexpr int ListWidth = 12375;

// A list that keeps its width whatever its items: a long message is elided in the box and in the
// open list (the whole line is the item's text and its tip).
class ElidingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        const QPoint at = mapToGlobal(QPoint(0, 0));
        popup->setGeometry(at.x(), popup->y(), width(), popup->height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

constexpr const char* Explanation =
    "Listed here are any syncing errors from the last attempt to sync data to the cloud.  Please submit the "
    "file created by the button below along with a meet backup to the Brellwick support team and we will "
    "correct this issue as soon as possible.";
} // namespace

frmshowerrors::frmshowerrors()
{
    setObjectName(QStringLiteral("frmshowerrors"));
    setWindowTitle(QString::fromLatin1(synctext::SyncIssuesTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QGridLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(Explanation));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFixedWidth(600);
    // A wrapped label gets no height of its own in a fixed-size layout.
    Label1->setMinimumHeight(Label1->heightForWidth(600));
    layout->addWidget(Label1, 0, 0, 1, 2, Qt::AlignHCenter);
    Combo1 = new ElidingComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setPlaceholderText(QStringLiteral(" "));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(1);
    Combo1->setFixedWidth(twipsToPixels(ListWidth));
    // The open list draws its rows as a list does, cut at the right end like the box (the style's
    // menu rows of a combo box cut long lines in the middle).
    Combo1->setItemDelegate(new QStyledItemDelegate(Combo1));
    Combo1->view()->setTextElideMode(Qt::ElideRight);
    layout->addWidget(Combo1, 1, 0, 1, 2, Qt::AlignHCenter);
    Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("&Create File Containing these errors"));
    Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK"));
    layout->addWidget(Command2, 2, 0, Qt::AlignRight);
    layout->addWidget(Command1, 2, 1, Qt::AlignLeft);
    setFixedSize(twipsToPixels(WindowWidth), layout->sizeHint().height());
    setCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, [] { createSyncErrorsFile(); });
    connect(Command1, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void frmshowerrors::load()
{
    centerForm();
    Combo1->clear();
    const QStringList lines = syncErrorLines();
    if (lines.isEmpty())
        return;
    Combo1->addItems(lines);
    for (int i = 0; i < lines.size(); ++i)
        Combo1->setItemData(i, lines.at(i), Qt::ToolTipRole);
    Combo1->setCurrentIndex(0);
}
