/*
 * Builds the upgrade window and turns its two buttons into calls on the UpgradeProgram it refers
 * to. load() runs the check, copies the resulting texts into the labels and then decides whether
 * the upgrade button works. A finished upgrade and the exit button both lead to exitStep(), while
 * any other close goes through closeEvent() to finish(). The m_ended flag joins these ways out, so
 * that ended() is emitted at most once.
 */
#include "upgrade/frmmain.h"

#include "upgrade/upgradeprogram.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace corvalenupgrade
{

namespace
{

// Placements are given in twips; 15 twips make one pixel at 96 dpi.
QRect twips(int left, int top, int width, int height)
{
    // Integer division drops a remainder, but the placements used here are multiples of 15: 9900
    // by 4260 twips gives exactly 660 by 284 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QPixmap banner(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor(0, 51, 153));
    gradient.setColorAt(1, QColor(0, 153, 204));
    // A new QPixmap of a given size holds undefined pixels, so the gradient has to cover the whole
    // of it before the title is drawn.
    p.fillRect(pixmap.rect(), gradient);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Sans Serif"), 20, QFont::Bold);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(ProgramTitle));
    return pixmap;
}

QFont labelFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

frmmain::frmmain(UpgradeProgram& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    setObjectName(QStringLiteral("frmmain"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(twips(0, 0, 9900, 4260).size());

    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(twips(120, 120, 6120, 1365));
    image2->setScaledContents(true);
    image2->setPixmap(banner(image2->size()));

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twips(2040, 1560, 6495, 375));
    m_label1->setFont(labelFont());
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(QStringLiteral("color: blue;"));

    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(twips(480, 2160, 9255, 375));
    m_label2->setFont(labelFont());
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setStyleSheet(QStringLiteral("color: red;"));

    m_cmdUpgrade = new QPushButton(QStringLiteral("&Upgrade Now"), this);
    m_cmdUpgrade->setObjectName(QStringLiteral("CmdUpgrade"));
    m_cmdUpgrade->setGeometry(twips(4080, 2760, 1935, 375));
    m_cmdUpgrade->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    m_cmdUpgrade->setEnabled(false);

    m_cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    m_cmdExit->setObjectName(QStringLiteral("CmdExit"));
    m_cmdExit->setGeometry(twips(4680, 3360, 735, 375));
    m_cmdExit->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));

    connect(m_cmdUpgrade, &QPushButton::clicked, this, &frmmain::CmdUpgrade_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmmain::exitStep);
}

void frmmain::load()
{
    setWindowTitle(QStringLiteral("UPGRADE FOR: ") + QString::fromLatin1(ProgramTitle));
    // Without a primary screen the window keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    const UpgradeProgram::CheckResult result = m_program.Locate();
    m_label1->setText(m_program.label1Text());
    m_label2->setText(m_program.label2Text());
    // exitStep() emits ended() while load() is still running, so a receiver must be connected
    // before load() is called.
    if (result == UpgradeProgram::CheckResult::NotDownloaded) {
        exitStep();
        return;
    }
    // After a refusal the window stays open with the reason in the second label, and only the exit
    // button can be used.
    m_cmdUpgrade->setEnabled(!m_program.refused());
}

void frmmain::CmdUpgrade_Click()
{
    if (m_program.refused()) {
        m_program.applyUpgrade(); // shows why it cannot be applied
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_program.applyUpgrade([] { QCoreApplication::processEvents(); });
    // Override cursors form a stack, and showing a message may already have emptied it, so the
    // loop restores however many are left, even none.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The exit step follows a failed upgrade too, as both closing messages announce a restart.
    exitStep();
}

void frmmain::exitStep()
{
    if (m_ended)
        return;
    // Set before close(), which calls closeEvent() and so finish() at once: otherwise finish()
    // would emit ended() before the main program is started.
    m_ended = true;
    close();
    // A main program that cannot be started is passed over: the upgrade program ends all the same.
    m_program.startMainProgram();
    emit ended();
}

void frmmain::closeEvent(QCloseEvent* event)
{
    event->accept();
    finish();
}

void frmmain::finish()
{
    // Closing the window other than by the exit step ends the program without starting Corvalen.
    if (m_ended)
        return;
    m_ended = true;
    emit ended();
}

} // namespace corvalenupgrade
