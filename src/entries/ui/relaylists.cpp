/*
 * Holds the list display and the drop-target rule that the relay windows share, so that both
 * behave alike.
 */
#include "entries/ui/relaylists.h"

#include "platform/ui/grid.h"
#include "store/meetstate.h"

void showRelayAthletesList(Grid* athletes)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const bool years = meetState().MeetTypeCode == 2;
    athletes->setColumns(
        {GridColumn(QStringLiteral("Available Athletes"), 1800).withReadOnly(),
         GridColumn(years ? QStringLiteral("Yr") : QStringLiteral("Age"), 400, centre).withReadOnly(),
         GridColumn(QStringLiteral("Sex"), 400, centre).withReadOnly(),
         GridColumn(QStringLiteral("R"), 300, centre).withReadOnly(),
         GridColumn(QStringLiteral("Code"), 500).withReadOnly()});
    const int row = athletes->row();
    athletes->rebind();
    // The list may have shrunk: old row 7 with 5 rows left becomes 4, and -1 becomes 0. An empty
    // list has no cell to select.
    if (athletes->rowCount() > 0)
        athletes->setCurrentCell(qBound(0, row, athletes->rowCount() - 1), 0);
    athletes->viewport()->update();
}

RelayDropCell relayDropCell(Grid* legs, int row)
{
    RelayDropCell cell;
    // A negative drop column means none was given, so the current column stands in.
    cell.column = legs->dropColumn() >= 0 ? legs->dropColumn() : legs->col();
    cell.row = row >= 0 ? row : legs->row();
    // The column is raised to 0 only for selecting the cell; the returned cell can still hold -1,
    // and callers must expect that.
    if (cell.row >= 0)
        legs->setCurrentCell(cell.row, qMax(0, cell.column));
    return cell;
}
