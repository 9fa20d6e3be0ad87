#include "scoring/ui/scoringwindows.h"

#include "app/ui/menucommands.h"
#include "events/ui/eventwindows.h"
#include "platform/ui/modalrunner.h"
#include "scoring/ui/formpointvalues.h"
#include "scoring/ui/frmages.h"
#include "scoring/ui/frmdivisions.h"
#include "scoring/ui/frmgetletter.h"
#include "scoring/ui/frmmastersages.h"
#include "scoring/ui/frmmasterspreference.h"
#include "scoring/ui/frmmultdiv.h"
#include "scoring/ui/frmpoints.h"
#include "scoring/ui/frmqualityscores.h"
#include "scoring/ui/frmwhichteams.h"

namespace
{
// A window with no arguments: shown modally as loaded, unloaded when it has closed.
template <class T> void showModal()
{
    T* w = form<T>();
    runModal(w);
    if (w->isLoaded())
        w->unloadWindow();
}

template <class T> void registerWindow(const char* name)
{
    WindowRegistry::registerFactory(QString::fromLatin1(name), [] { return new T; });
}
} // namespace

void registerScoringWindows()
{
    registerWindow<frmpoints>("frmpoints");
    registerWindow<frmdivisions>("frmdivisions");
    registerWindow<FrmQualityScores>("FrmQualityScores");
    registerWindow<frmWhichTeams>("frmWhichTeams");
    registerWindow<FormPointValues>("FormPointValues");
    registerWindow<frmmultdiv>("frmmultdiv");
    registerWindow<FrmAges>("FrmAges");
    registerWindow<frmGetLetter>("frmGetLetter");
    registerWindow<frmmastersages>("frmmastersages");
    registerWindow<FrmMastersPreference>("FrmMastersPreference");

    setMenuHandler(QStringLiteral("frmmastersages"), [] { showModal<frmmastersages>(); });
    EventListExitHooks& exit = eventListExitHooks();
    exit.mastersPreference = [] { showModal<FrmMastersPreference>(); };
    exit.mastersAges = [] { showModal<frmmastersages>(); };
}

void qualityScoresLoading(qint16& method, qint16& size)
{
    form<FrmQualityScores>()->Loading(method, size);
}

void whichTeams(QString& first, QString& second)
{
    form<frmWhichTeams>()->WhichTeams(first, second);
}

void GetLetter(QString& letter, QString& age, QString& sex, qint16& multiAge, qint16& ev,
               QString& multiLetter)
{
    form<frmGetLetter>()->GetLetter(letter, age, sex, multiAge, ev, multiLetter);
}
