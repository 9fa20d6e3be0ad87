#pragma once

#include "platform/gridsource.h"

#include <QString>
#include <QVector>

// Masters event separation (FrmMastersPreference): each event separated by AGE, GENDER or BOTH,
// stored in events.Separate. The screen works on one working row per events row in `edit`.

namespace separationmsg
{
inline constexpr const char* Caption = "Masters Meet Preferences";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* OnlyMixed = "Only MIXED events may be separated by GENDER";
inline constexpr const char* ReadyTitle = "Ready?";
inline constexpr const char* AllByAge = "Are you ready to designate ALL events as SEPARATED BY AGE?";
inline constexpr const char* AllByGender = "Are you ready to designate ALL events as SEPARATED BY GENDER?";
inline constexpr const char* AllByBoth =
    "Are you ready to designate ALL events as SEPARATED BY BOTH Age and Gender?";
inline constexpr const char* Failed = "The event separation could not be stored:\r%1";
} // namespace separationmsg

// Grid columns: #, EVENT, By Age, By Gender, By BOTH.
enum SeparationColumn { SepNumber, SepEvent, SepByAge, SepByGender, SepByBoth };

// SetGrid's data: `edit` emptied and filled from `events`. False when the database failed (told).
bool fillSeparationRows();
// OK: each working row's first tick (AGE, GENDER, BOTH) into the first events row of its number;
// a row without a tick keeps the stored value. One transaction.
bool saveSeparation();
// The three buttons: ask "Ready?", then tick `column` on every row it may apply to (By Gender and
// By BOTH only on MIXED events) and clear the other two. False when not confirmed.
bool separateAllAsked(SeparationColumn column);

// The working rows. A typed tick is stored at once: clearing a box clears the row's other two; a
// tick of By Gender or By BOTH on an event that is not MIXED is taken back with the reminder.
class SeparationGridSource final : public GridSource
{
public:
    bool load();
    int rowCount() const override { return m_rows.size(); }
    int columnCount() const override { return 5; }
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override { return col >= SepByAge; }
    QString lastError() const override { return m_error; }
    void refresh() override { load(); }

private:
    struct Row {
        qint64 rowid = 0;
        QString number;
        QString event;
        int ticks[3] = {0, 0, 0};
    };
    bool write(const Row& r);
    QVector<Row> m_rows;
    QString m_error;
};
