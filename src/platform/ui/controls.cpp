/*
 * Creates the controls of the program's windows and adapts Qt's behaviour for captions, input
 * masks and combo boxes. The makers in ctl create a widget under its parent and pass it through
 * named(), so it can be found again by object name; arrayName() writes the "name(index)" form and
 * arrayIndex() reads it back. Labels look for a missing buddy when they are shown, and
 * showStored() marks a label so that this search is left out. Masks are kept in the system's
 * notation and translated for Qt when they are set.
 */
#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace
{

// Returns w with its own type, so a maker can create, name and return a widget in one expression.
template <class T> T* named(T* w, const QString& name, const QString& tip)
{
    w->setObjectName(name);
    if (!tip.isEmpty())
        w->setToolTip(tip);
    return w;
}

// Marks a label that shows stored text: it takes no access key.
const char* const kStoredText = "storedText";

// A label whose access key moves the focus to the next control in the tab order when it was given
// no buddy. The buddy is found when it is first shown, once the
// window's controls exist.
class MnemonicLabel final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent* e) override
    {
        // A label marked by showStored() is passed over, because an "&" in stored text is no
        // access key.
        if (!buddy() && !property(kStoredText).toBool() && text().contains(QLatin1Char('&'))) {
            // The focus chain is a ring, so coming back to this label ends the search without a
            // buddy; the next show then tries again.
            for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
                // TabFocus is tested as a bit: StrongFocus contains it and matches, ClickFocus
                // does not.
                if (w->window() == window() && (w->focusPolicy() & Qt::TabFocus)) {
                    setBuddy(w);
                    break;
                }
            }
        }
        QLabel::showEvent(e);
    }
};

// Sets a wrapped label's least height to its lines' height at its width, as the width changes.
class LinesHeight final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns false throughout, so the label still handles the event itself. The cast relies on
    // the filter being installed on labels, as keepLinesWhole() does.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange) {
            auto* l = static_cast<QLabel*>(watched);
            const int needed = l->heightForWidth(l->width());
            // heightForWidth() is negative when the label has no height for a width. The
            // comparison leaves out a call that would change nothing.
            if (needed > 0 && l->minimumHeight() != needed)
                l->setMinimumHeight(needed);
        }
        return false;
    }
};

} // namespace

// Translates character by character: "##:#9" becomes "99:90;_", since a required digit is 9 in Qt
// and an optional one is 0.
QString qtInputMask(const QString& mask)
{
    // Characters Qt reads as mask characters must be escaped where the mask means them literally.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\");
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '#':
            out += QLatin1Char('9');
            break;
        case '9':
            out += QLatin1Char('0');
            break;
        case '?':
            out += QLatin1Char('A');
            break;
        case 'A':
            out += QLatin1Char('N');
            break;
        case 'a':
            out += QLatin1Char('n');
            break;
        case '&':
            out += QLatin1Char('X');
            break;
        case 'C':
            out += QLatin1Char('x');
            break;
        case '>':
        case '<':
            out += c;
            break;
        case '\\':
            // The escaped character is copied untranslated and skipped by ++i, so "\A" stays a
            // literal A instead of becoming N. A lone backslash at the end is dropped.
            if (i + 1 < mask.size()) {
                out += QLatin1Char('\\');
                out += mask.at(++i);
            }
            break;
        default:
            // A literal D, for example, is written "\D", because Qt would otherwise read it as a
            // digit position.
            if (qtSpecial.contains(c) || c == QLatin1Char(';'))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    return out + QStringLiteral(";_");
}

MaskedBox::MaskedBox(QWidget* parent) : QLineEdit(parent) {}

void MaskedBox::setMask(const QString& mask)
{
    m_mask = mask;
    // An empty mask removes the input mask; qtInputMask() would return ";_" for it.
    setInputMask(mask.isEmpty() ? QString() : qtInputMask(mask));
}

ProgressStrip::ProgressStrip(QWidget* parent) : QProgressBar(parent)
{
    // With a range of 0 to 100 the percentage in the format equals the value: 37 shows "37%".
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    setFormat(QStringLiteral("%p%"));
}

void ProgressStrip::setPercent(int percent)
{
    // QProgressBar ignores a value outside its range, so without the bound 120 would leave the old
    // percentage standing instead of showing 100.
    setValue(qBound(0, percent, 100));
}

namespace ctl
{

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    auto* b = named(new QPushButton(caption, parent), name, tip);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter would press
    // the one with the focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    return named(new QLineEdit(text, parent), name, tip);
}

QPlainTextEdit* textArea(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    return named(new QPlainTextEdit(text, parent), name, tip);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy,
              const QString& tip)
{
    auto* l = named(new MnemonicLabel(caption, parent), name, tip);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QString literalCaption(QString text)
{
    // "Track & Field" becomes "Track && Field". The text is taken by value, so the caller's string
    // is unchanged.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Set the buddy before calling this: whether "&" is doubled is decided here, and a buddy given
// later would turn a single "&" into an access key.
void showStored(QLabel* label, const QString& text)
{
    // Only a label with a buddy reads access keys; one without shows its text as it is.
    label->setProperty(kStoredText, true);
    label->setTextFormat(Qt::PlainText);
    label->setText(label->buddy() ? literalCaption(text) : text);
}

void showStored(QAbstractButton* button, const QString& text)
{
    button->setText(literalCaption(text));
}

void showStoredTitle(QGroupBox* frame, const QString& text)
{
    frame->setTitle(literalCaption(text));
}

void keepLinesWhole(QLabel* label)
{
    label->setWordWrap(true);
    // The label owns its filter, which is deleted with it.
    label->installEventFilter(new LinesHeight(label));
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    return named(new QGroupBox(caption, parent), name, tip);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    return named(new QCheckBox(caption, parent), name, tip);
}

QRadioButton* option(QWidget* parent, const QString& name, int index, const QString& caption,
                     const QString& tip)
{
    return named(new QRadioButton(caption, parent), arrayName(name, index), tip);
}

QComboBox* comboBox(QWidget* parent, const QString& name, bool editable, const QString& tip)
{
    auto* c = named(new QComboBox(parent), name, tip);
    c->setEditable(editable);
    // Enter in an editable box does not add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // A placeholder keeps Qt from choosing the first item when the first items are added.
    c->setPlaceholderText(QStringLiteral(" "));
    return c;
}

QListWidget* listBox(QWidget* parent, const QString& name, const QString& tip)
{
    return named(new QListWidget(parent), name, tip);
}

MaskedBox* masked(QWidget* parent, const QString& name, const QString& mask, const QString& tip)
{
    auto* m = named(new MaskedBox(parent), name, tip);
    m->setMask(mask);
    return m;
}

ProgressStrip* progress(QWidget* parent, const QString& name, const QString& tip)
{
    return named(new ProgressStrip(parent), name, tip);
}

QString arrayName(const QString& name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

int arrayIndex(const QObject* control)
{
    // The index must end the name: "OptReport(2)" gives 2, while "OptReport" and "OptReport()"
    // give -1.
    static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = re.match(control->objectName());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void fillCombo(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
    // Comes after the items are added, so no item stays chosen whatever the adding did.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

} // namespace ctl
