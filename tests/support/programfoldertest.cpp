/*
 * Redirects CORVALEN_HOME before each test and restores it afterwards.
 */
#include "programfoldertest.h"

#include "store/meetstate.h"

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_previousHome = qgetenv("CORVALEN_HOME");
    qputenv("CORVALEN_HOME", m_dir.path().toLocal8Bit());
    resetSharedState();
}

void ProgramFolderTest::TearDown()
{
    resetSharedState();
    // A variable that was set but empty ends up unset.
    if (m_previousHome.isEmpty())
        qunsetenv("CORVALEN_HOME");
    else
        qputenv("CORVALEN_HOME", m_previousHome);
}
