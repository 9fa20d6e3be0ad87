#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The values of a screen whose logic keeps every control the director sees under its system name
// (the heat sheet and meet results screens), and the part of its rules that every such screen runs
// alike: setting a control runs its change rule when the state changes, and the window's reports
// (a box changed, a text typed, a list position, a mouse release) reach the rules by name.
namespace screenstate
{
// One check box, option button, frame or label.
struct Control {
    QString name; // the control's system name (objectName)
    QString caption;
    int value = 0; // check box: 0 clear, 1 checked, 2 greyed; option button: 1 when chosen
    bool enabled = true;
    bool visible = true;
    bool blue = false; // the caption shows the box as chosen (HiliteChoice)
};

// One text box.
struct Text {
    QString name;
    QString text;
    bool enabled = true;
};

// One drop-down list; index -1 when nothing is chosen.
struct List {
    QString name;
    QStringList items;
    int index = -1;
    bool enabled = true;
    bool visible = true;
    QString text() const { return index >= 0 && index < items.size() ? items.at(index) : QString(); }
};
} // namespace screenstate

class ScreenState
{
public:
    ScreenState(const ScreenState&) = delete;
    ScreenState& operator=(const ScreenState&) = delete;

    // ---- what the window reports, by control name
    void changeCheck(const QString& name, int value); // a check box's new state (not an option button)
    virtual void chooseOption(const QString& name) = 0; // an option button became chosen
    void mouseUp(const QString& name);                // the director's mouse release, after its change
    void changeText(const QString& name, const QString& text);
    void chooseItem(const QString& name, int index); // a list's new position

    screenstate::Control* control(const QString& name);
    screenstate::Text* textBox(const QString& name);
    screenstate::List* list(const QString& name);

protected:
    // `hilite` shows the caption colour of the named control now.
    explicit ScreenState(std::function<void(const QString& name)> hilite);
    virtual ~ScreenState() = default;

    // Setting controls as the program does: the change rule runs when the state changes.
    void setCheck(screenstate::Control& c, int value);
    void setText(screenstate::Text& t, const QString& text);
    void setListIndex(screenstate::List& l, int index);
    // `chosen` (an item of `items`) becomes the one chosen option of its array.
    void choose(QVector<screenstate::Control>& items, screenstate::Control& chosen);
    void runChange(const QString& name);
    // The caption shows the box as chosen when it is checked.
    void colour(screenstate::Control& c);

    QHash<QString, std::function<void()>> m_change;
    QHash<QString, std::function<void()>> m_mouseUp;
    QHash<QString, screenstate::Control*> m_controls;
    QHash<QString, int> m_optionIndex; // every option button's index in its array
    QHash<QString, screenstate::Text*> m_texts;
    QHash<QString, screenstate::List*> m_lists;

private:
    std::function<void(const QString& name)> m_hilite;
};
