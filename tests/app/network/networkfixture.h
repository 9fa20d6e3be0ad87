#pragma once

#include "platform/ui/grid.h"
#include "support/seamanswer.h"
#include "support/testmeet.h"
#include "support/windowtest.h"

#include <QMap>
#include <QTemporaryDir>

#include <memory>

// Two program folders: this computer's (the test's CORVALEN_HOME, meet data1 "Local Meet") and the
// main computer's (meet data3 "Main Meet"), each with its setup files and meet database. The app
// windows are registered for each test, and the requests they answer are put back after it.
class NetworkTest : public WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the test meet to <base>/<folder> with its setup copies and a meet row named `meetName`,
    // at level 1, and leaves the shared state fresh.
    void makeMeet(const QString& base, const QString& folder, const QString& meetName);
    // This computer's meet data1, opened as a single user.
    void openLocalMeet();

    QString mainBase() const { return m_main.path(); }
    // Every file under `folder` with its bytes, by relative path.
    static QMap<QString, QByteArray> snapshot(const QString& folder);
    // Rows of a table in a database file, read through a handle of its own.
    static int rowCount(const QString& file, const QString& table);

    // Connects through the Network Management command as `level` to the main computer's data3,
    // picking `picked` (default: the database itself) in the file chooser.
    void connectAs(int level, const QString& picked = QString());

private:
    QTemporaryDir m_main;
    std::unique_ptr<Unanswered> m_unanswered;
};
