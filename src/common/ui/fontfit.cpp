/*
 * Measures how far hand-placed controls fall short of their captions and enlarges the window to
 * suit. captionRoom only measures and returns a factor for each direction; growPlacedControls
 * applies such a factor to the controls and the window. Both walk the widgets through eachPlaced,
 * so they agree on which controls belong to the window.
 */
#include "common/ui/fontfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace
{
// Visits a container before its children. Widgets held by a layout are passed over together with
// all they contain, because their layout sets their geometry.
template <class F> void eachPlaced(QWidget* parent, F each)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !placedByHand(w))
            continue;
        each(w);
        if (isPlainContainer(w))
            eachPlaced(w, each);
    }
}

// The room a control gives its caption, and the room the caption needs (empty when it shows none).
using Room = CaptionRoom;

Room roomOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return buttonCaptionRoom(b);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A wrapped label has no single needed width; captionRoom judges it in its second pass.
        if (l->text().trimmed().isEmpty() || l->wordWrap())
            return {};
        return {l->size(), l->minimumSizeHint()};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return {};
        // The height is given as 0, which makes captionRoom skip the height test for group boxes;
        // the 16 pixels allow for the space beside the title.
        return {QSize(g->width(), 0), g->fontMetrics().size(Qt::TextShowMnemonic, g->title()) + QSize(16, 0)};
    }
    return {};
}

// Inside its window's visible area.
bool inSight(QWidget* w, QWidget* form)
{
    const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
    // isVisibleTo also works while the form itself is not yet shown, so the measuring can be done
    // before the window opens.
    return w->isVisibleTo(form) && form->rect().contains(r);
}
} // namespace

bool placedByHand(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow())
        return false;
    if (QLayout* l = parent->layout())
        if (l->indexOf(const_cast<QWidget*>(w)) >= 0)
            return false;
    return true;
}

bool isPlainContainer(const QWidget* w)
{
    const char* cls = w->metaObject()->className();
    // The class names are compared exactly because many controls derive from QFrame, QLabel among
    // them, and must not count as containers. A group box is matched by cast, so its subclasses
    // count.
    return qobject_cast<const QGroupBox*>(w) || qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0;
}

CaptionRoom buttonCaptionRoom(QAbstractButton* b)
{
    if (b->text().isEmpty())
        return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement room = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        room = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        room = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(b))
        return {};
    return {b->style()->subElementRect(room, &opt, b).size(),
            b->fontMetrics().size(Qt::TextShowMnemonic, b->text())};
}

QSizeF captionRoom(QWidget* form, double limit)
{
    double x = 1.0;
    double y = 1.0;
    eachPlaced(form, [&](QWidget* w) {
        if (!inSight(w, form))
            return;
        const Room r = roomOf(w);
        if (r.needs.isEmpty() || r.has.width() <= 0)
            return;
        // the frame round the caption's room grows too: grow the whole control by what the room lacks
        if (r.needs.width() > r.has.width())
            x = std::max(x, double(w->width() + r.needs.width() - r.has.width()) / w->width());
        if (r.needs.height() > 0 && r.has.height() > 0 && r.needs.height() > r.has.height())
            y = std::max(y, double(w->height() + r.needs.height() - r.has.height()) / w->height());
    });
    // word-wrapped labels: the lines they need at their grown width
    eachPlaced(form, [&](QWidget* w) {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l || !l->wordWrap() || l->text().trimmed().isEmpty() || !inSight(l, form) || l->height() <= 0)
            return;
        // This pass must come after the first, when x is final: a label that grows wider may need
        // fewer lines. x is capped here too, since the label will grow no further than the limit.
        const int width = int(std::floor(l->width() * std::min(x, limit)));
        y = std::max(y, double(l->heightForWidth(width)) / l->height());
    });
    return QSizeF(std::min(x, limit), std::min(y, limit));
}

void growPlacedControls(QWidget* form, QSizeF factor)
{
    if (factor.width() <= 1.0 && factor.height() <= 1.0)
        return;
    const auto scaled = [&](const QRect& g) {
        // never smaller than the factor makes it
        const int left = int(std::floor(g.x() * factor.width()));
        const int top = int(std::floor(g.y() * factor.height()));
        const int right = int(std::ceil((g.x() + g.width()) * factor.width()));
        const int bottom = int(std::ceil((g.y() + g.height()) * factor.height()));
        return QRect(left, top, right - left, bottom - top);
    };
    QList<QWidget*> placed;
    // Children are placed relative to their container, so one factor applied once to each widget
    // keeps the whole drawing in proportion.
    eachPlaced(form, [&](QWidget* w) { placed.append(w); });
    for (QWidget* w : std::as_const(placed))
        w->setGeometry(scaled(w->geometry()));
    const QSize size = scaled(QRect(QPoint(0, 0), form->size())).size();
    // Equal minimum and maximum mean a fixed size, which a plain resize could not exceed.
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(size);
    else
        form->resize(size);
}
