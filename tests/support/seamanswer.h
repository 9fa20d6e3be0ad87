#pragma once

#include "store/notifier.h"

#include <functional>
#include <utility>
#include <vector>

// Answers one of the notifier's requests for the length of a test (nullptr: leaves it unanswered)
// and puts the answer that was there back afterwards.
template <typename Signature> class ScopedAnswer
{
public:
    ScopedAnswer(Seam<Signature>& seam, typename Seam<Signature>::Answer answer)
        : m_seam(seam), m_previous(seam.answer(std::move(answer)))
    {
    }
    ~ScopedAnswer() { m_seam.answer(std::move(m_previous)); }
    ScopedAnswer(const ScopedAnswer&) = delete;
    ScopedAnswer& operator=(const ScopedAnswer&) = delete;

private:
    Seam<Signature>& m_seam;
    typename Seam<Signature>::Answer m_previous;
};

// Leaves requests of the notifier unanswered for the length of a test (with no seams named: every
// request) and puts the program's answers back afterwards.
class Unanswered
{
public:
    Unanswered()
    {
        Notifier& n = notifier();
        clear(n.openMeetSetup, n.openNewMeetSetup, n.showMeetSetup, n.signIn, n.readCredentials,
              n.checkForUpgrade, n.manualUpgrade, n.chooseNetworkLevel, n.exitProgram, n.loadFinaPoints,
              n.clearDivisions, n.getLetter, n.qualityScores, n.whichTeams, n.splitMeetReminder,
              n.entriesWarning, n.enterResultsSetup, n.zipMeetBackup, n.checkSequences,
              n.checkCredentials, n.progressNotice, n.closeProgressNotice, n.showSyncErrors);
    }
    template <typename... Seams> explicit Unanswered(Seams&... seams) { clear(seams...); }
    ~Unanswered()
    {
        for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
            (*it)();
    }
    Unanswered(const Unanswered&) = delete;
    Unanswered& operator=(const Unanswered&) = delete;

private:
    template <typename... Seams> void clear(Seams&... seams) { (clearOne(seams), ...); }
    template <typename Signature> void clearOne(Seam<Signature>& seam)
    {
        m_restore.push_back(
            [&seam, previous = seam.answer({})]() mutable { seam.answer(std::move(previous)); });
    }
    std::vector<std::function<void()>> m_restore;
};
