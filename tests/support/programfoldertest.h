#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives each test a fresh, empty program folder (CORVALEN_HOME) and fresh shared state.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder of this test.
    QString home() const { return m_dir.path(); }
    // A path inside it.
    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
};
