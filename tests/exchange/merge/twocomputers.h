#pragma once

#include "mergerelaysfixture.h"

#include "store/meetstore.h"

#include <functional>

inline const char* const Readers[] = {"merge", "SD3 import"};

// The two computers of one meet, each with its own copy: A is the test's meet (meet folder data1),
// B a copy of A's file in meet folder data2. B's changes reach A through B's "Export for Merge",
// which A merges or imports as an SD3 file (answering Yes to "SAME TEAM TWICE").
class TwoComputersTest : public MergeRelaysTest
{
protected:
    QString meetFile(const QString& meetFolder) const
    {
        return home() + QLatin1Char('/') + meetFolder + QLatin1Char('/') + meetFolder + S(".mdb");
    }
    void copyMeetFile(const QString& from, const QString& to)
    {
        closeMeetHandles();
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
    // B's meet becomes a copy of A's meet as it stands, and is opened.
    void toB()
    {
        if (!QFileInfo::exists(meetFile(S("data2"))))
            copyTestMeet(home(), S("data2"));
        copyMeetFile(meetFile(S("data1")), meetFile(S("data2")));
        openTestMeet(home(), S("data2"));
    }
    void toA()
    {
        closeMeetHandles();
        openTestMeet(home(), S("data1"));
    }
    // A's meet kept as it stands, to start each case from.
    void keepA()
    {
        copyMeetFile(meetFile(S("data1")), home() + S("/kept.mdb"));
        openTestMeet(home(), S("data1"));
    }
    void restoreA()
    {
        copyMeetFile(home() + S("/kept.mdb"), meetFile(S("data1")));
        openTestMeet(home(), S("data1"));
    }
    // B changes its copy of A's meet and writes its merge file (of events `last` and before); A is
    // open again after.
    QString fileOfB(const std::function<void()>& onB, const char* last = "5")
    {
        toB();
        if (onB)
            onB();
        const QString file = mergeFileOfB("1", last);
        toA();
        return file;
    }
    // The messages the reading showed, "title: text".
    QStringList read(const char* reader, const QString& file)
    {
        return QString::fromLatin1(reader) == QLatin1String("merge") ? mergeQuietly(file) : importQuietly(file);
    }
};
