/*
 * Runs a modal dialog for destination, columns and copies, shaped by a kind number. ptr stores the
 * kind, applies its preset, shows the controls that suit the destination and waits; ok may then
 * fill m_path, change m_kind and send a byte to a port, while cancel blanks the copies. Both
 * handlers end by hiding the window, and ptr reads the answer from the controls afterwards. Use a
 * fresh object for each question, because the presets disable controls and nothing here enables
 * them again.
 */
#include "common/ui/printerinfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "common/lptport.h"
#include "common/printers.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "platform/val.h"
#include "store/meetstate.h"

namespace
{

const char* const Caption = "Printing Information";
const char* const HtmlQuestion = "Do you wish to print to disk in HTML format for a web site?";
const char* const HtmlTitle = "HTML Format?";
const char* const DotMatrixEntry = "EPSON DMP ON LPT";

void check(QRadioButton* o)
{
    o->setChecked(true);
}

} // namespace

printerinfo::printerinfo(QWidget* parent) : BaseWindow(parent)
{
    setObjectName(QStringLiteral("printerinfo"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setKeyPreview(true);

    QGroupBox* destFrame = ctl::frame(this, QStringLiteral("Frame1"), QString());
    auto* dest = new QVBoxLayout(destFrame);
    m_printer = new QRadioButton(QStringLiteral("To &Printer"), destFrame);
    m_printer->setObjectName(QStringLiteral("Option1"));
    m_disk = new QRadioButton(QStringLiteral("To &Disk"), destFrame);
    m_disk->setObjectName(QStringLiteral("Option2"));
    m_screen = new QRadioButton(QStringLiteral("To &Screen"), destFrame);
    m_screen->setObjectName(QStringLiteral("Option6"));
    // Switching the destination fires toggled for the button going off and for the one going on.
    // Reacting to the second alone runs destinationChanged once, when the new button is already
    // checked.
    for (QRadioButton* o : {m_printer, m_disk, m_screen}) {
        dest->addWidget(o);
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                destinationChanged();
        });
    }

    m_columnFrame = ctl::frame(this, QStringLiteral("Frame2"), QString());
    auto* cols = new QVBoxLayout(m_columnFrame);
    // Option6 is taken by the screen button, so the fourth column button is Option7. The buttons
    // have their own frame as parent, which makes them exclusive among themselves and independent
    // of the destination buttons.
    const char* names[4] = {"Option3", "Option4", "Option5", "Option7"};
    const char* captions[4] = {"One Column", "Two Columns", "Three Columns", "Four Columns"};
    for (int i = 0; i < 4; ++i) {
        m_cols[i] = new QRadioButton(QString::fromLatin1(captions[i]), m_columnFrame);
        m_cols[i]->setObjectName(QString::fromLatin1(names[i]));
        cols->addWidget(m_cols[i]);
    }

    m_copies = ctl::textBox(this, QStringLiteral("Text2"), QStringLiteral("1"));
    m_copies->setMaxLength(2);
    m_copiesLabel = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Number of Copies:"), m_copies);
    m_list = ctl::comboBox(this, QStringLiteral("ptlist"));
    m_listLabel = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Specify Printer:"), m_list);
    m_path = ctl::textBox(this, QStringLiteral("Text1"));
    m_path->setReadOnly(true);
    m_path->hide();
    QPushButton* okButton = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK"));
    QPushButton* cancelButton = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("&Cancel"));
    setCancelButton(cancelButton);

    auto* grid = new QGridLayout(this);
    grid->addWidget(destFrame, 0, 0);
    grid->addWidget(m_columnFrame, 0, 1);
    grid->addWidget(m_copiesLabel, 1, 0);
    grid->addWidget(m_copies, 1, 1);
    grid->addWidget(m_listLabel, 2, 0);
    grid->addWidget(m_list, 2, 1);
    grid->addWidget(m_path, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    // The toggled handler is already connected, so this runs destinationChanged at once. It must
    // therefore come after the printer list, the copies field, their labels and m_path have been
    // created.
    check(m_printer);
    check(m_cols[0]);
    m_copies->selectAll();
    const QString current = meetState().Printer1Name.trimmed();
    for (const InstalledPrinter& p : installedPrinters())
        m_list->addItem(p.name);
    // findText gives -1 when the configured printer is not installed; the maximum with 0 then
    // selects the first entry.
    m_list->setCurrentIndex(std::max(0, m_list->findText(current)));
    centerForm();
}

// Checks the defaults of a kind and takes away what it does not offer. Disabling a button does not
// uncheck it, so ptr still reads a disabled default: kind 4 disables three column buttons and
// returns 1 column. Kinds without a case keep the constructor's state, printer and one column.
void printerinfo::applyPreset(int kind)
{
    auto disable = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            w->setEnabled(false);
    };
    switch (kind) {
    case 1:
    case 17:
        check(m_printer);
        check(m_cols[0]);
        disable({m_cols[2], m_cols[3], m_screen});
        // Kind 1 leaves one or two columns to choose from, kind 17 just one.
        if (kind == 17)
            disable({m_cols[1]});
        break;
    case 2:
    case 7:
    case 15:
        check(m_screen);
        check(m_cols[0]);
        disable({m_cols[1], m_cols[2], m_cols[3]});
        break;
    case 3:
        check(m_printer);
        check(m_cols[2]);
        disable({m_cols[0], m_cols[1], m_cols[3]});
        break;
    case 4:
        check(m_printer);
        check(m_cols[0]);
        disable({m_cols[1], m_cols[2], m_cols[3], m_screen});
        break;
    case 5:
    case 11:
        // The buttons in the hidden frame keep their state, so the one-column default set by the
        // constructor is what ptr returns.
        m_columnFrame->hide();
        check(m_screen);
        break;
    case 6:
        check(m_printer);
        m_columnFrame->hide();
        disable({m_disk, m_screen});
        break;
    case 8:
        check(m_screen);
        check(m_cols[0]);
        disable({m_disk, m_cols[1], m_cols[2], m_cols[3]});
        break;
    case 9:
        check(m_printer);
        disable({m_cols[0], m_cols[1], m_cols[2], m_cols[3], m_disk, m_screen});
        // destinationChanged leaves the copies field alone for this kind, so it stays hidden
        // although the printer is checked. ptr still sets its text to 1, which OK then returns.
        m_copies->hide();
        m_copiesLabel->hide();
        break;
    case 10:
    case 12:
    case 13:
    case 18:
        // Disk is the sole destination for these kinds, and the copies field stays hidden. Its
        // text still matters: ok sets it to 0 when no file is chosen.
        check(m_disk);
        disable({m_printer, m_screen, m_cols[0], m_cols[1], m_cols[2], m_cols[3], m_columnFrame});
        m_copies->hide();
        m_copiesLabel->hide();
        break;
    case 14:
        check(m_printer);
        disable({m_cols[0], m_cols[1], m_cols[2], m_cols[3], m_screen, m_columnFrame});
        m_copies->show();
        m_copiesLabel->show();
        break;
    case 16:
        // With the list and the copies disabled too, OK can only confirm one copy on the
        // preselected printer.
        check(m_printer);
        disable(
            {m_disk, m_screen, m_cols[0], m_cols[1], m_cols[2], m_cols[3], m_columnFrame, m_copies, m_list});
        break;
    default:
        break;
    }
    // These entries contain DotMatrixEntry, the text by which ptr and ok recognise a dot-matrix
    // printer. For n = 2 the entry is "EPSON DMP ON LPT2:", from which ok takes the port LPT2.
    if (kind == 11) {
        for (int n = 1; n <= 3; ++n)
            m_list->addItem(QStringLiteral("EPSON DMP ON LPT%1:").arg(n));
    }
}

void printerinfo::destinationChanged()
{
    const bool printer = m_printer->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_listLabel)})
        w->setVisible(printer);
    // For these kinds the preset has hidden the copies field, and showing it here would undo that.
    if (m_kind != 9 && m_kind != 10 && m_kind != 12 && m_kind != 13 && m_kind != 18) {
        m_copies->setVisible(printer);
        m_copiesLabel->setVisible(printer);
    }
    // The path box is never shown; it just carries the file name from ok to ptr.
    m_path->hide();
}

void printerinfo::ptr(qint16& copies, QString& path, qint16& columns, qint16& kind)
{
    // m_kind must be set first, because a check in applyPreset can already trigger
    // destinationChanged, which reads it. The direct call below covers a preset whose destination
    // was checked before, when toggled does not fire.
    m_kind = kind;
    applyPreset(kind);
    destinationChanged();
    m_copies->setText(QStringLiteral("1"));
    runModal(this);
    // Read back after the dialog, since ok may have turned 15 into 16.
    kind = qint16(m_kind);
    if (m_disk->isChecked())
        path = m_path->text();
    else if (m_screen->isChecked())
        path = QStringLiteral("SCREEN");
    else
        path = m_list->currentText().contains(QLatin1String(DotMatrixEntry)) ? QStringLiteral("PRINTER1")
                                                                             : QStringLiteral("PRINTER");
    // The third and the fourth button both give 3, so the result stays within 1..3.
    columns = m_cols[1]->isChecked() ? 2 : ((m_cols[2]->isChecked() || m_cols[3]->isChecked()) ? 3 : 1);
    // The blank left by cancel counts as 0, and the clamp turns a negative entry into 0 as well. A
    // typed 0 therefore looks the same to the caller as a cancel.
    copies = qint16(std::clamp(ValInt(m_copies->text()), 0, 99));
}

void printerinfo::ok()
{
    QString proposal = QStringLiteral("doc.txt");
    if (m_kind == 12)
        proposal = QStringLiteral("RESULT.HTM");
    else if (m_kind == 13)
        proposal = QStringLiteral("HEATS.HTM");
    else if (m_kind == 18)
        proposal = QStringLiteral("APResults.txt");
    bool html = false;
    // "No" is the preselected answer. After "Yes" the kind stays 16 even when the file dialog is
    // then cancelled, so the caller has to look at the copies first.
    if (m_kind == 15 && m_disk->isChecked()) {
        html = MsgBox(QString::fromLatin1(HtmlQuestion), vb::YesNo + vb::Question + vb::DefaultButton2,
                      QString::fromLatin1(HtmlTitle)) == vb::Yes;
        if (html)
            m_kind = 16;
    }
    if (m_disk->isChecked()) {
        QString filter = QStringLiteral("Text files (*.txt)");
        if (html) {
            filter = QStringLiteral("HTML files (*.HTM)");
            proposal = QStringLiteral("SCORES.HTM");
        }
        const QString file = prompts().saveFileName(QString::fromLatin1(Caption), proposal, filter);
        m_path->setText(file);
        // An empty name means that no file was chosen; 0 copies reports this to the caller just
        // like "Cancel".
        if (file.isEmpty())
            m_copies->setText(QStringLiteral("0"));
    }
    if (m_printer->isChecked()) {
        static const QRegularExpression port(QStringLiteral("LPT[1-3]"));
        const QString entry = m_list->currentText();
        if (entry.contains(QLatin1String(DotMatrixEntry))) {
            QString error;
            // Condensed print of such printers: character 15, no line end.
            if (!writeToLpt(port.match(entry).captured(0), QByteArray(1, char(15)), error))
                MsgBox(error, vb::Exclamation, QString::fromLatin1(Caption));
        }
    }
    hide();
}

// The destination and columns stay as they were, so ptr still fills path and columns; the copies
// of 0 are the one sign of the cancel.
void printerinfo::cancel()
{
    m_copies->setText(QStringLiteral(" "));
    hide();
}

void printerinfo::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}
