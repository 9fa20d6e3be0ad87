#pragma once

// Small throw-away windows, each showing one mechanism of the window foundation.

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Asks before deleting; a message answered Yes deletes.
class FrmAsk : public BaseWindow
{
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Delete Athlete";
    static constexpr const char* kQuestion = "Delete Smith, Anna?\rHer entries go too.";

    FrmAsk()
    {
        setObjectName(QStringLiteral("FrmAsk"));
        auto* l = new QVBoxLayout(this);
        CmdDelete = ctl::button(this, QStringLiteral("CmdDelete"), QStringLiteral("&Delete"));
        LblState = ctl::label(this, QStringLiteral("LblState"), QString());
        l->addWidget(CmdDelete);
        l->addWidget(LblState);
        connect(CmdDelete, &QPushButton::clicked, this, [this] {
            const int answer =
                MsgBox(QString::fromLatin1(kQuestion), vb::YesNo + vb::Question, QString::fromLatin1(kTitle));
            LblState->setText(answer == vb::Yes ? QStringLiteral("Deleted") : QStringLiteral("Kept"));
        });
    }
    QPushButton* CmdDelete;
    QLabel* LblState;
};

// A dialog in the Loader pattern: the caller's values come in by reference, the buttons hide it.
class DlgRename : public BaseWindow
{
    Q_OBJECT
public:
    static constexpr const char* kNoName = "Please enter a name.";

    DlgRename()
    {
        setObjectName(QStringLiteral("DlgRename"));
        auto* l = new QVBoxLayout(this);
        TxtName = ctl::textBox(this, QStringLiteral("TxtName"));
        CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
        CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
        l->addWidget(TxtName);
        l->addWidget(CmdOK);
        l->addWidget(CmdCancel);
        setDefaultButton(CmdOK);
        setCancelButton(CmdCancel);
        connect(CmdOK, &QPushButton::clicked, this, [this] {
            if (TxtName->text().trimmed().isEmpty()) {
                MsgBox(QString::fromLatin1(kNoName), vb::Exclamation);
                return;
            }
            m_ok = true;
            hide();
        });
        connect(CmdCancel, &QPushButton::clicked, this, [this] {
            m_ok = false;
            hide();
        });
    }

    // Presets itself from name, shows itself modally, and gives back the name and whether OK was
    // pressed.
    void Loader(QString& name, bool& ok)
    {
        TxtName->setText(name);
        m_ok = false;
        runModal(this);
        ok = m_ok;
        if (ok)
            name = TxtName->text();
    }

    QLineEdit* TxtName;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

private:
    bool m_ok = false;
};

// A Loader dialog whose OK unloads it (as most of the system's dialogs do) before its Loader reads it.
class DlgUnloading : public BaseWindow
{
    Q_OBJECT
public:
    DlgUnloading()
    {
        setObjectName(QStringLiteral("DlgUnloading"));
        auto* l = new QVBoxLayout(this);
        TxtName = ctl::textBox(this, QStringLiteral("TxtName"));
        CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
        l->addWidget(TxtName);
        l->addWidget(CmdOK);
        connect(CmdOK, &QPushButton::clicked, this, [this] { unloadWindow(); });
    }

    void Loader(QString& name)
    {
        runModal(this);
        name = TxtName->text();
    }

    QLineEdit* TxtName;
    QPushButton* CmdOK;
};

// Catches Ctrl+Shift+F before any control, and types names in upper case.
class FrmKeys : public BaseWindow
{
    Q_OBJECT
public:
    FrmKeys()
    {
        setObjectName(QStringLiteral("FrmKeys"));
        setKeyPreview(true);
        auto* l = new QVBoxLayout(this);
        TxtName = ctl::textBox(this, QStringLiteral("TxtName"));
        l->addWidget(TxtName);
    }
    QLineEdit* TxtName;
    int finds = 0;

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override
    {
        if (keyCode == Qt::Key_F && shift == (Qt::ControlModifier | Qt::ShiftModifier)) {
            ++finds;
            keyCode = 0;
        }
    }
    void keyPress(int& keyAscii) override { keyAscii = QChar(char16_t(keyAscii)).toUpper().unicode(); }
};

// A grid over an array: name, time, a check column; rows can be dragged to reorder.
class FrmGrid : public BaseWindow
{
    Q_OBJECT
public:
    FrmGrid()
    {
        setObjectName(QStringLiteral("FrmGrid"));
        auto* l = new QVBoxLayout(this);
        Grd = new Grid(this, QStringLiteral("GrdSwimmers"));
        l->addWidget(Grd);
        resize(400, 300);
    }
    Grid* Grd;
    GridArray data;
};

// A window whose close is refused while it holds unsaved changes.
class FrmGuarded : public BaseWindow
{
    Q_OBJECT
public:
    FrmGuarded() { setObjectName(QStringLiteral("FrmGuarded")); }
    bool dirty = false;
    int loads = 0;
    QList<int> modes;

protected:
    void load() override { ++loads; }
    void queryUnload(bool& cancel, int unloadMode) override
    {
        modes.append(unloadMode);
        cancel = dirty;
    }
};

// Two boxes with leaving rules that refuse an empty box and take the focus back; a third box has none.
class FrmRules : public BaseWindow
{
    Q_OBJECT
public:
    static constexpr const char* kEmpty = "The box must not be empty.";

    FrmRules()
    {
        setObjectName(QStringLiteral("FrmRules"));
        auto* l = new QVBoxLayout(this);
        for (const char* name : {"TxtA", "TxtB", "TxtFree"}) {
            auto* box = ctl::textBox(this, QString::fromLatin1(name));
            l->addWidget(box);
            boxes.append(box);
        }
        for (QLineEdit* box : {boxes[0], boxes[1]}) {
            onLeaving(box, [this, box] {
                runs.append(box->objectName());
                if (box->text().isEmpty()) {
                    MsgBox(QString::fromLatin1(kEmpty), vb::OKOnly, QString());
                    refocus(box);
                }
            });
        }
    }
    QList<QLineEdit*> boxes;
    QStringList runs;
};

// Two options and a check box whose mouse-release steps note the button and its state at that time.
class FrmReleases : public BaseWindow
{
    Q_OBJECT
public:
    FrmReleases()
    {
        setObjectName(QStringLiteral("FrmReleases"));
        auto* l = new QVBoxLayout(this);
        auto* group = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Kind"));
        auto* gl = new QVBoxLayout(group);
        for (int i = 1; i <= 2; ++i) {
            auto* o = ctl::option(group, QStringLiteral("OptKind"), i, QStringLiteral("Kind %1").arg(i));
            gl->addWidget(o);
            options.append(o);
        }
        ChkBox = ctl::checkBox(this, QStringLiteral("ChkBox"), QStringLiteral("Box"));
        l->addWidget(group);
        l->addWidget(ChkBox);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(options[0]),
                                   static_cast<QAbstractButton*>(options[1]), static_cast<QAbstractButton*>(ChkBox)})
            onMouseRelease(b, [this, b] {
                steps.append(b->objectName() + (b->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off")));
            });
    }
    QList<QRadioButton*> options;
    QCheckBox* ChkBox;
    QStringList steps;
};
