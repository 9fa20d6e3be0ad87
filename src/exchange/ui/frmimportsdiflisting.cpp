#include "exchange/clublisting.h"
#include "exchange/sdifimport.h"
#include "exchange/ui/clublistingprint.h"
#include "exchange/ui/frmimportsdif.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

// The one-club listing (specimport) of the import screen: the screen's folder, chosen file and
// notice; the listing itself is exchange/clublisting.
void frmimportsdif::specimport()
{
    ClubListingView view;
    view.notice = [this](bool shown) {
        if (shown)
            Label4->setText(QString::fromLatin1(sdifimportmsg::WaitCaption));
        Label4->setVisible(shown);
        if (shown)
            QCoreApplication::processEvents();
    };
    view.beep = [] { QApplication::beep(); };
    view.print = [](const QStringList& lines) { printClubListing(lines); };
    specimportListing(folderPath(), fileName(),
                      {ListingDestination, ListingClubCode, EventLines, EventLineCount, TeamBlock, ListingLines},
                      view);
}
