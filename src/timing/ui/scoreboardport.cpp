#include "timing/ui/scoreboardport.h"

#include "platform/ui/basewindow.h"
#include "timing/scoreboardlink.h"

#include <QApplication>
#include <QWidget>

void armScoreboardPort(CommPort* port)
{
    armScoreboardLink(port, [] {
        if (QApplication::activePopupWidget())
            return true;
        // The results screen runs modally itself: only a window over it is a prompt.
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != WindowRegistry::find(QStringLiteral("ENTERINGRESULTS"));
    });
}
