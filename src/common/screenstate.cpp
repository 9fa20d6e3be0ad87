#include "common/screenstate.h"

using namespace screenstate;

ScreenState::ScreenState(std::function<void(const QString& name)> hilite) : m_hilite(std::move(hilite))
{
}

void ScreenState::runChange(const QString& name)
{
    const auto rule = m_change.constFind(name);
    if (rule != m_change.constEnd())
        (*rule)();
}

void ScreenState::setCheck(Control& c, int value)
{
    if (c.value == value)
        return;
    c.value = value;
    runChange(c.name);
}

void ScreenState::choose(QVector<Control>& items, Control& chosen)
{
    if (chosen.value == 1)
        return;
    for (Control& c : items)
        c.value = 0;
    chosen.value = 1;
    runChange(chosen.name);
}

void ScreenState::setText(Text& t, const QString& text)
{
    if (t.text == text)
        return;
    t.text = text;
    runChange(t.name);
}

void ScreenState::setListIndex(List& l, int index)
{
    if (l.index == index)
        return;
    l.index = index;
    runChange(l.name);
}

void ScreenState::colour(Control& c)
{
    c.blue = c.value == 1;
    if (m_hilite)
        m_hilite(c.name);
}

void ScreenState::changeCheck(const QString& name, int value)
{
    if (Control* c = control(name); c && !m_optionIndex.contains(name))
        setCheck(*c, value);
}

void ScreenState::mouseUp(const QString& name)
{
    const auto rule = m_mouseUp.constFind(name);
    if (rule != m_mouseUp.constEnd())
        (*rule)();
}

void ScreenState::changeText(const QString& name, const QString& text)
{
    if (Text* t = textBox(name))
        setText(*t, text);
}

void ScreenState::chooseItem(const QString& name, int index)
{
    if (List* l = list(name))
        setListIndex(*l, index);
}

Control* ScreenState::control(const QString& name)
{
    return m_controls.value(name);
}

Text* ScreenState::textBox(const QString& name)
{
    return m_texts.value(name);
}

List* ScreenState::list(const QString& name)
{
    return m_lists.value(name);
}
