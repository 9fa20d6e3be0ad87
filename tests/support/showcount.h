/*
 * Counts Show events through an event filter that returns false, so the widget still receives each
 * one.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// How often a widget was shown.
class ShowCount final : public QObject
{
public:
    explicit ShowCount(QWidget* w) { w->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shown;
        return false;
    }
};
