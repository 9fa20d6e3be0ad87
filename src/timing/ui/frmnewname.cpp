/*
 * Asks what to do with a heat whose race file already exists: overwrite it, save it under another
 * event or heat number, or leave it unsaved. newname() resets the values, blanks the boxes and
 * waits in runModal until a button hides the window. The button handlers leave the outcome in
 * m_values, and newname::result then fills the caller's arguments from it. A rename can be
 * refused, in which case the window stays up for another try.
 */
#include "timing/ui/frmnewname.h"

#include "platform/ui/controls.h"
#include "timing/timerreceive.h"
#include "timing/ui/selectallonfocus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

frmnewname::frmnewname()
{
    setObjectName(QStringLiteral("frmnewname"));
    setWindowTitle(QStringLiteral("File already exists"));
    // No close box, no minimise or maximise: only the three buttons end it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* grid = new QGridLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"), QString());
    grid->addWidget(Label1, 0, 0, 1, 2);
    // The boxes take a number of up to three digits: what is typed is an event or a heat.
    const auto box = [this](const QString& name) {
        QLineEdit* b = ctl::textBox(this, name);
        b->setMaxLength(newname::BoxLength);
        // The pattern ends in *, so blanks and an empty box pass as well as digits;
        // newname::rename can receive "12 " or nothing at all.
        b->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), b));
        b->installEventFilter(new SelectAllOnFocus(b));
        return b;
    };
    Text3 = box(QStringLiteral("Text3"));
    Text4 = box(QStringLiteral("Text4"));
    grid->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Rename as EVENT #:"), Text3),
                    1, 0);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Rename as HEAT #:"), Text4), 2,
                    0);
    grid->addWidget(Text4, 2, 1);
    cmdoverwrite = ctl::button(this, QStringLiteral("cmdoverwrite"), QStringLiteral("&Overwrite"));
    cmdnewname = ctl::button(this, QStringLiteral("cmdnewname"), QStringLiteral("&Rename"));
    cmdnosave = ctl::button(this, QStringLiteral("cmdnosave"), QStringLiteral("&Don't Save"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdoverwrite);
    buttons->addWidget(cmdnewname);
    buttons->addWidget(cmdnosave);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdoverwrite, &QPushButton::clicked, this, [this] { choose(newname::Overwrite); });
    connect(cmdnosave, &QPushButton::clicked, this, [this] { choose(newname::DontSave); });
    connect(cmdnewname, &QPushButton::clicked, this, &frmnewname::cmdnewname_Click);
}

void frmnewname::load()
{
    // With key preview on, keyDown() sees F1 before the box that has the focus; setting the key
    // code to 0 there swallows it.
    setKeyPreview(true);
    adjustSize();
    centerForm();
}

void frmnewname::newname(QString& event, QString& heat, int& saveChoice, const QString& prefix)
{
    ensureLoaded();
    newname::start(m_values, prefix);
    Text3->clear();
    Text4->clear();
    Label1->setText(newname::label(event, heat));
    // Other events run during the modal loop, so the window may be gone when runModal returns. The
    // QPointer is then null and the arguments stay as the caller passed them.
    QPointer<frmnewname> self(this);
    runModal(this);
    if (!self)
        return;
    newname::result(m_values, event, heat, saveChoice);
}

void frmnewname::choose(int choice)
{
    m_values.choice = choice;
    hide();
}

void frmnewname::cmdnewname_Click()
{
    m_values.eventBox = Text3->text();
    m_values.heatBox = Text4->text();
    const bool accepted = newname::rename(m_values, meetFolderPath());
    // The boxes are written back after a refusal too, so any change rename() made to the texts is
    // what the user goes on editing.
    Text3->setText(m_values.eventBox);
    Text4->setText(m_values.heatBox);
    if (accepted)
        hide();
}

// Just the control-menu mode is refused, so an unload started by code still goes through.
void frmnewname::queryUnload(bool& cancel, int unloadMode)
{
    // Only its buttons end it.
    if (unloadMode == vb::FormControlMenu)
        cancel = true;
}

void frmnewname::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}
