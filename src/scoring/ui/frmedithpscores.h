#pragma once

#include "platform/ui/basewindow.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

// "Edit High Point Scores": one line per athlete (or per team of an age group); the score of the
// chosen line is typed and Apply Changes writes it into characters 51-60. OK keeps the changes,
// Cancel asks and leaves without them.
class frmedithpscores : public BaseWindow
{
    Q_OBJECT
public:
    frmedithpscores();

    // The lines in; back the lines as edited and whether OK ended the dialog.
    void Loader(QStringList& lines, bool& ok);

    QPushButton* cmdcancel;
    QPushButton* cmdok;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* cmdapply;
    QListWidget* List1;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_ok = false;
};
