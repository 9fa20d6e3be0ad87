#include "timing/ui/scoreboardport.h"

#include "timing/scoreboardlink.h"

#include <QApplication>
#include <QWidget>

void armScoreboardPort(CommPort* port)
{
    armScoreboardLink(port, [] {
        return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
    });
}
