#include "combine/stavrinscreen.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

namespace
{

// Setup element 69 back to a single blank (and saved) when the scope ends, on every path.
class AlternatesGuard
{
public:
    AlternatesGuard() = default;
    ~AlternatesGuard()
    {
        setupValue(SetupAlternates) = QStringLiteral(" ");
        try {
            savesetup(meetState().SetupValues);
        } catch (...) {
            // the element is blank in memory; the file keeps the count until the next save
        }
    }
    AlternatesGuard(const AlternatesGuard&) = delete;
    AlternatesGuard& operator=(const AlternatesGuard&) = delete;
};

QString fiveWide(const QString& text)
{
    return (text.trimmed() + QStringLiteral("     ")).left(5);
}

} // namespace

void loadTavrinScreen(CombineScreenValues& v)
{
    v.variant = true;
    v.totalCombine = false;
    loadCombineScreen(v);
}

bool tavrinPsychSheets(const CombineScreenValues& v, const std::function<void()>& openHeatSheets)
{
    if (Val(v.text1[3].trimmed()) == 0) {
        MsgBox(QString::fromLatin1(tavrinscreenmsg::AtLargeFirst), vb::OKOnly);
        return false;
    }
    if (MsgBox(QString::fromLatin1(tavrinscreenmsg::Verify).arg(v.alternates.trimmed()),
               vb::YesNo + vb::DefaultButton2, QString::fromLatin1(tavrinscreenmsg::VerifyTitle)) != vb::Yes)
        return false;
    AlternatesGuard blank;
    setupValue(SetupAlternates) = fiveWide(v.text1[3]) + fiveWide(v.alternates);
    savesetup(meetState().SetupValues);
    if (openHeatSheets)
        openHeatSheets();
    return true;
}
