#include "app/menupermissions.h"

#include <QHash>

namespace
{
constexpr quint8 L(std::initializer_list<int> levels)
{
    quint8 bits = 0;
    for (int l : levels)
        bits = static_cast<quint8>(bits | (1U << l));
    return bits;
}
constexpr quint8 All = L({1, 2, 3, 4, 5, 6, 7});
constexpr quint8 Main = L({1});
constexpr quint8 Timing = L({1, 2, 3});
constexpr quint8 Entries = L({1, 4, 5});
constexpr quint8 Scoring = L({1, 6, 7});

const QHash<QString, CommandRule>& rules()
{
    static const QHash<QString, CommandRule> table = [] {
        const struct {
            const char* name;
            quint8 levels;
            bool guarded;
        } rows[] = {
            {"mnuNewMeet", Main, true},
            {"MnuCheckList", All, false},
            {"mnuSelectMeet", Main, true},
            {"mnusetup", Main, true},
            {"mnudeleteentries", Main, false},
            {"mnudeletmeet", Main, false},
            {"mnuimport0", Main, true},
            {"mnuexport", Main, true},
            {"mnucomma", Main, false},
            {"mnub", All, false},
            {"mnuc", Main, false},
            {"mnumerge", Main, false},
            {"mnuBackup", Main, false},
            {"MnuRestore", Main, true},
            {"mnucombine", All, false},
            {"mnuOT", All, true},
            {"menumultiuser", All, false},
            {"mnucredentials", Main, false},
            {"mnuSync", Main, true},
            {"CheckIn", Main, false},
            {"mnureesync", All, false},
            {"mnuReSync", All, false},
            {"mnuViewsyncerror", Main, true},
            {"mnuupdate", All, false},
            {"mnu3a", Main, false},
            {"mnumaintain", Main, true},
            {"mnuExit", All, true},
            {"mnuEvents", Main, true},
            {"mnuentries", Entries, true},
            {"mnurelayentries", All, true},
            {"summaryreports", All, true},
            {"MnuSeed", Entries, true},
            {"mnuHeatsheets", Entries, true},
            {"MnuTimerx", Timing, true},
            {"MnuDisplayLink", Timing, false},
            {"CTSn", Timing, false},
            {"mnucolorado", Timing, false},
            {"mnudakevents", Timing, false},
            {"mnu2000", Timing, false},
            {"mnuEnterResults", Timing, true},
            {"mnuScore", Scoring, true},
            {"mnuMeetResults", Scoring, true},
            {"mnuhelp", All, true},
            {"mnuabout", All, true},
            {"CmdCancelNetwork", All, false},
            {"CmdSync", All, false},
            {"CmdInfo", All, false},
            {"CmdBackup", Main, false},
            {"Command1", All, false},
        };
        QHash<QString, CommandRule> h;
        for (const auto& r : rows)
            h.insert(QString::fromLatin1(r.name).toLower(), CommandRule{r.levels, r.guarded});
        return h;
    }();
    return table;
}
} // namespace

CommandRule commandRule(const QString& name)
{
    return rules().value(name.toLower(), CommandRule{All, false});
}

bool levelAllowed(const QString& name, int level)
{
    return level >= 1 && level <= 7 && (commandRule(name).levels & (1U << level)) != 0;
}
