/*
 * Keeps a window's original layout and recomputes it for other window sizes. SaveSizes has to run
 * first: it fills m_records and the inner size that ResizeControls divides by. ResizeControls
 * scales from those records and also leaves its ratios in the meet state, while GetSizes puts the
 * recorded values back unscaled. The helpers in fontfit decide which widgets are recorded.
 */
#include "common/ui/formresize.h"

#include "common/resizerules.h"
#include "common/ui/fontfit.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableView>
#include <QWidget>

namespace
{
// A container is listed before its children, so it is also resized before them.
void collect(QWidget* parent, QList<QWidget*>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !placedByHand(w))
            continue;
        out.append(w);
        if (isPlainContainer(w))
            collect(w, out);
    }
}

QList<QWidget*> controlsOf(QWidget* form)
{
    QList<QWidget*> out;
    collect(resizeArea(form), out);
    if (auto* mw = qobject_cast<QMainWindow*>(form)) {
        // The status bar is a child of the main window, not of the central widget, so collect does
        // not reach it.
        if (QStatusBar* sb = mw->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            out.append(sb);
    }
    return out;
}

QHeaderView* headerOf(QWidget* w)
{
    if (auto* t = qobject_cast<QTableView*>(w))
        return t->horizontalHeader();
    return nullptr;
}

QString fontFamily(const QFont& f)
{
    return f.family();
}
} // namespace

QWidget* resizeArea(QWidget* form)
{
    if (auto* mw = qobject_cast<QMainWindow*>(form))
        if (mw->centralWidget())
            return mw->centralWidget();
    return form;
}

void FormResize::SaveSizes(QWidget* form)
{
    // Starting from an empty list lets a second call replace the record with the layout of that
    // moment.
    m_records.clear();
    for (QWidget* w : controlsOf(form)) {
        Record r;
        r.control = w;
        r.name = w->objectName();
        r.typeName = qobject_cast<QStatusBar*>(w) ? QStringLiteral("StatusBar")
                                                  : QString::fromLatin1(w->metaObject()->className());
        const QRect g = w->geometry();
        r.left = g.x();
        r.top = g.y();
        r.width = g.width();
        r.height = g.height();
        // Qt gives -1 here for a font set in pixels; sizes of 0 or less are skipped later, so such
        // a control keeps its font.
        r.fontSize = w->font().pointSizeF();
        r.fontName = fontFamily(w->font());
        if (QHeaderView* h = headerOf(w)) {
            r.headFontSize = h->font().pointSizeF();
            r.headFontName = fontFamily(h->font());
        }
        m_records.append(r);
    }
    const QWidget* area = resizeArea(form);
    m_innerWidth = area->width();
    m_innerHeight = area->height();
}

void FormResize::ResizeControls(QWidget* form)
{
    // An inner size of 0 means that SaveSizes has not run or saw an empty area; going on would
    // divide by zero.
    if (!form || form->isMinimized() || m_innerWidth <= 0 || m_innerHeight <= 0)
        return;
    const QWidget* area = resizeArea(form);
    // An area recorded 400 wide and now 600 wide gives 1.5, so a control at left 20 with width 100
    // is scaled to about 30 and 150.
    const double ratioX = area->width() / m_innerWidth;
    const double ratioY = area->height() / m_innerHeight;
    MeetState& s = meetState();
    s.GridScaleX = static_cast<float>(ratioX);
    s.GridScaleY = static_cast<float>(ratioY);

    auto applyFont = [&](QWidget* w, double recordedSize, const QString& recordedName) {
        if (recordedSize <= 0)
            return;
        QFont f = w->font();
        // The recorded size is the base, not the font's present size, so rounding does not add up
        // over many resizes. Only the family in use now is read from the control.
        const ScaledFont scaled = scaleFont(recordedSize, recordedName, fontFamily(f), ratioY,
                                            m_maxFontGrowthPercent, m_minFontGrowthPercent);
        f.setFamily(scaled.name);
        f.setPointSizeF(scaled.size);
        w->setFont(f);
    };

    for (const Record& r : std::as_const(m_records)) {
        QWidget* w = r.control.data();
        // The record holds a QPointer, which turns null when a control is deleted after SaveSizes.
        if (!w || r.typeName == QLatin1String("StatusBar"))
            continue;
        // A combo box takes its present height, yet its position and width still follow the
        // ratios.
        const int height = qobject_cast<QComboBox*>(w) ? w->height() : scaleLength(r.height, ratioY);
        w->setGeometry(scaleLength(r.left, ratioX), scaleLength(r.top, ratioY), scaleLength(r.width, ratioX),
                       height);
        applyFont(w, r.fontSize, r.fontName);
        // A table's header carries a font of its own, so it is scaled separately.
        if (QHeaderView* h = headerOf(w))
            applyFont(h, r.headFontSize, r.headFontName);
    }
}

// Puts back geometry and fonts as recorded, without any ratio. The window's own size and the
// ratios in the meet state stay as they are.
void FormResize::GetSizes(QWidget* form)
{
    (void)form;
    for (const Record& r : std::as_const(m_records)) {
        QWidget* w = r.control.data();
        if (!w)
            continue;
        w->setGeometry(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
                       static_cast<int>(r.height));
        auto put = [](QWidget* target, double size, const QString& name) {
            if (size <= 0)
                return;
            QFont f = target->font();
            f.setFamily(name);
            f.setPointSizeF(size);
            target->setFont(f);
        };
        put(w, r.fontSize, r.fontName);
        if (QHeaderView* h = headerOf(w))
            put(h, r.headFontSize, r.headFontName);
    }
}
