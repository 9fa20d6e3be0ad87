#pragma once

#include "support/windowtest.h"

#include <QString>

class Database;

// The meet the tests start from: the program folder that the program's own start-up (runStartup)
// leaves on a first run - the setup files with their first-run defaults, meet folder data1 with its
// database at the current schema, the lane patterns and the DQ list. It is made once per build of a
// test program and kept in the build folder, so that the test processes of that program share it;
// each test gets a copy of the files.

// Copies the meet into the program folder `base` as meet folder `folder`: <folder>/<folder>.mdb and
// the meet folder's setup copy naming `folder`; and the program folder's setup file, naming it too,
// when `base` has none yet.
void copyTestMeet(const QString& base, const QString& folder = QStringLiteral("data1"));

// Copies the test meet's database alone to `file` (its folder made when missing).
void copyTestMeetDatabase(const QString& file);

// Makes `folder` of `base` the current meet as the store opens one: BasePath and ProgramFolder,
// the setup array read from the meet's setup copy (getsetup), MeetFolder, savesetup (the program
// folder's setup file now names it), then OpenDB (MeetDatabase and ReportDatabase).
void openTestMeet(const QString& base, const QString& folder = QStringLiteral("data1"));

// A window test on a copy of the meet in its program folder, open as the current meet.
class MeetTest : public WindowTest
{
protected:
    void SetUp() override;

    // A session created in the session editor (open) through its "&Create a Sequence" dialog.
    void createSession(const QString& name);
};
