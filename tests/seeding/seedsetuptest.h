#pragma once

#include "support/testmeet.h"

#include <QString>
#include <QVariant>

#include <ostream>
#include <vector>

// The test meet with 6 lanes and the standard lane patterns, the seeding windows registered, and
// teams Aqua (1, AQA), Bears (2, BRS), Cats (3, CTS) and UNATTACHED (4, UNAT).
class SeedSetupTest : public MeetTest
{
protected:
    void SetUp() override;

    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& params = {});

    // The rows of `lanes` by NUM, each NUM and its twelve positions as text ("" for null).
    QStringList patternRows();
    // The standard twelve rows in the same form.
    static QStringList standardPatternRows();
    // The rows of `dual` in stored order, "team:lane".
    QStringList dualRows();
    // The texts of a grid's column, top to bottom.
    QStringList column(const QString& grid, int col);
    // Closes a window as its close box does.
    void closeBox(const QString& name);
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
