#pragma once

#include "platform/ui/basewindow.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

// "Edit Team Scores": one display line per team; a line's male and female totals are typed into the
// two boxes and Apply Changes writes them into the line. OK keeps the changes, the hidden Cancel
// leaves without them.
class frmeditscores : public BaseWindow
{
    Q_OBJECT
public:
    frmeditscores();

    // The lines in; back the lines as edited and whether OK ended the dialog (the list's selection
    // -1). `combinedOnly` hides the male box and the labels.
    void Loader(QStringList& lines, bool combinedOnly, bool& ok);

    QPushButton* cmdok;
    QPushButton* cmdapply;
    QPushButton* cmdcancel;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QListWidget* List1;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLine(int row);
    void apply();
    bool m_ok = false;
};
