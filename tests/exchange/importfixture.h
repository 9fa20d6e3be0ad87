#pragma once

#include "common/printreport.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

// The shared test meet for the importers of files other programs write, entered without heats and
// lanes; the reports an import hands to the viewer are recorded (their templates in m_reports), not
// shown.
class ImportFileTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        MeetState& m = meetState();
        ASSERT_TRUE(m.MeetDatabase && m.ReportDatabase);
        m.HeatLaneEntry = 0;
        m_preview = installReportPreview([this](const QString& t, qint16, qint16) { m_reports << t; });
    }
    void TearDown() override
    {
        installReportPreview(m_preview);
        MeetTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {}) { meetDatabase().execute(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return meetDatabase().scalar(sql, params); }
    void emptyTables(std::initializer_list<const char*> tables)
    {
        for (const char* t : tables)
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // Writes these bytes to a new file, `stem` numbered: stem1.csv, stem2.csv ...; its path.
    QString writeFile(const QString& stem, const QByteArray& text)
    {
        const QString name = path(stem + QString::number(++m_files) + QStringLiteral(".csv"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return name;
    }

    QStringList m_reports;

private:
    ReportPreviewHandler m_preview;
    int m_files = 0;
};
