#pragma once

#include <QLineEdit>
#include <QProgressBar>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// A masked edit box. text() is the text as displayed, "_" placeholders included, because the system
// checks for "_" to see whether a field is complete; clipText() is the text without them.
// The mask is written in the system's own notation: # digit, 9 optional digit, ? letter, A letter or
// digit, a optional letter or digit, & any character, C optional character, > upper case, < lower
// case, \ next character literal; anything else is a literal.
class MaskedBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedBox(QWidget* parent = nullptr);

    void setMask(const QString& mask);
    QString mask() const { return m_mask; }
    QString text() const { return displayText(); }
    QString clipText() const { return QLineEdit::text(); }

private:
    QString m_mask;
};

// The Qt input mask (blank "_") for a mask in the system's notation.
QString qtInputMask(const QString& mask);

// The system's progress bar: a strip with the percentage centred on it.
class ProgressStrip : public QProgressBar
{
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget* parent = nullptr);
    // 0..100; out-of-range values are held at the ends.
    void setPercent(int percent);
    int percent() const { return value(); }
};

// One-line makers. Each sets the objectName (the system's control name), the caption with its "&"
// access key, and the tooltip (none when empty). Buttons never auto-default: a window names its
// default and cancel buttons itself (BaseWindow::setDefaultButton / setCancelButton).
namespace ctl
{

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {});
QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text = {}, const QString& tip = {});
QPlainTextEdit* textArea(QWidget* parent, const QString& name, const QString& text = {},
                         const QString& tip = {});
// A caption's access key moves the focus to buddy; without one, to the next control in the tab
// order.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy = nullptr,
              const QString& tip = {});
// Wraps the label's caption and keeps the height of its lines at whatever width its layout gives
// it: the window's least size then holds them too (a layout sizes a window without the height a
// wrapped caption needs at its width).
void keepLinesWhole(QLabel* label);
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {});
// Stored text (event descriptions, team, athlete and meet names) on a label, a button or a frame's
// title, shown as it is stored: an "&" in it is no access key, and a label shows it as plain text.
void showStored(QLabel* label, const QString& text);
void showStored(QAbstractButton* button, const QString& text);
void showStoredTitle(QGroupBox* frame, const QString& text);
// The text as a caption that reads "&" as an access key writes it: every "&" doubled.
QString literalCaption(QString text);
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {});
// Element index of the control array `name`: objectName "name(index)". Option buttons with the
// same parent are exclusive.
QRadioButton* option(QWidget* parent, const QString& name, int index, const QString& caption,
                     const QString& tip = {});
// List-only or editable; empty until filled, and no item is chosen when items are added (the
// system's combo boxes start with none): see fillCombo.
QComboBox* comboBox(QWidget* parent, const QString& name, bool editable = false, const QString& tip = {});
QListWidget* listBox(QWidget* parent, const QString& name, const QString& tip = {});
MaskedBox* masked(QWidget* parent, const QString& name, const QString& mask, const QString& tip = {});
ProgressStrip* progress(QWidget* parent, const QString& name, const QString& tip = {});

// The objectName of element index of control array name: "OptReport(2)".
QString arrayName(const QString& name, int index);
// The index of a control array element from its objectName, or -1 when it is not one.
int arrayIndex(const QObject* control);
// Element index of control array name under parent, or nullptr.
template <class T> T* element(const QWidget* parent, const QString& name, int index)
{
    return parent->findChild<T*>(arrayName(name, index));
}

// Replaces a combo box's items and leaves none chosen (-1), as the system expects.
void fillCombo(QComboBox* combo, const QStringList& items);

} // namespace ctl
