// Writes the large synthetic meet into a program folder, so that a person can open it in the
// program (it becomes the folder's current meet) or a benchmark can start from it.
//
//   corvalen_makemeet [--home <program folder>] [--slot <n>] [--seed <n>]
//
// The program folder defaults to CORVALEN_HOME, else the program's own data folder; the slot to
// the first meet folder without a database.

#include "meet/catalogue.h"
#include "platform/paths.h"
#include "store/meetstate.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvalen"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvalen"));
    // The program's own notes (steps passed over, announcements nobody hears without windows).
    QLoggingCategory::setFilterRules(QStringLiteral("corvalen.*=false"));
    const QStringList args = QCoreApplication::arguments();
    QString home;
    int slot = 0;
    quint32 seed = 1;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == QLatin1String("--home"))
            home = value;
        else if (a == QLatin1String("--slot"))
            slot = value.toInt(&ok);
        else if (a == QLatin1String("--seed"))
            seed = value.toUInt(&ok);
        else
            ok = false;
        if (!ok || value.isEmpty()) {
            std::fprintf(stderr,
                         "usage: corvalen_makemeet [--home <program folder>] [--slot <n>] [--seed <n>]\n");
            return 2;
        }
        ++i;
    }
    if (home.isEmpty())
        home = programFolder();
    if (slot <= 0) {
        resetSharedState();
        meetState().BasePath = home;
        slot = firstFreeMeetNumber();
        resetSharedState();
    }
    try {
        const bench::SynthMeet m = bench::writeSynthMeet(home, slot, seed);
        std::printf("%s: %d teams, %d athletes, %d events (%d rows, %d prelims and finals), %d individual "
                    "entries (%d scratched, %d exhibition, %d bonus), %d relay entries with %d legs.\n"
                    "It is the current meet of %s now.\n",
                    qPrintable(m.databasePath), m.teams, m.athletes, m.eventNumbers, m.eventRows,
                    m.prelimFinalEvents, m.individualEntries, m.scratched, m.exhibition, m.bonus,
                    m.relayEntries, m.relayLegs, qPrintable(home));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvalen_makemeet: %s\n", e.what());
        return 1;
    }
    return 0;
}
