/*
 * Drives the scratch pad and the SD3 import without a user at the screen. The import helper swaps
 * in scripted replies and restores the shared state it changed before returning the messages
 * shown.
 */
#include "support/meetexchange.h"

#include "entries/scratchpad.h"
#include "exchange/sdifimport.h"
#include "store/meetstate.h"
#include "support/scriptedprompts.h"

#include <QFileInfo>

#include <gtest/gtest.h>

void scratchOnPadByEvent(int event, const QString& name)
{
    EventPadChoice choice;
    for (const QString& line : scratchEventLines())
        if (scratchEventNumber(line) == event)
            choice.eventLine = line;
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(fillEventPad(choice).filled);
    ScratchPadSource pad(ScratchPad::ByEvent,
                         scratchOrderText(ScratchPad::ByEvent, ScratchOrder::Name, meetState().MeetTypeCode),
                         qint16(event), false);
    int row = -1;
    // Names are compared trimmed, and -1 remains when the swimmer is not listed.
    for (int r = 0; r < pad.rowCount(); ++r)
        if (pad.name(r).trimmed() == name)
            row = r;
    ASSERT_GE(row, 0) << name.toStdString();
    ASSERT_TRUE(pad.setValue(row, ScrScr, -1));
    ASSERT_TRUE(saveScratchPad(ScratchPad::ByEvent, qint16(event)));
}

QStringList messagesShown(ScriptedPrompts& prompts)
{
    QStringList out;
    for (const ScriptedPrompts::Message& m : prompts.messages())
        out << m.title + QStringLiteral(": ") + m.text;
    return out;
}

QStringList importSd3Quietly(const QString& path, const QList<QPair<QString, int>>& answers, bool done)
{
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.answerTitled(QStringLiteral("Warning"), vb::Yes);
    for (const auto& a : answers)
        lenient.answerTitled(a.first, a.second);
    lenient.install();
    // Returns the previous answer, which is put back after the import.
    auto totals = importTotals().answer([](const SdifImportCounts&) {});
    const qint32 runs = ImportRunCount();
    ImportRunCount() = 5; // past the first run: no seeding reminder
    SdifImportSettings s;
    // "/a/b.sd3" becomes folder "/a" and file "b.sd3".
    s.folder = QFileInfo(path).absolutePath();
    s.file = QFileInfo(path).fileName();
    // EXPECT rather than ASSERT, so that the restoring steps below run even after a mismatch.
    EXPECT_EQ(importer(s), done);
    ImportRunCount() = runs;
    importTotals().answer(totals);
    lenient.uninstall();
    return messagesShown(lenient);
}
