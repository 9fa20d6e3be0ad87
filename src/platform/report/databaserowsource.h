#pragma once

#include <memory>

#include "platform/report/reportrows.h"

class Database;

// Reads report tables through the database layer: the whole table in stored order, field names
// as created. Holds the handle only for the life of the source; nothing stays open afterwards.
class DatabaseRowSource final : public ReportRowSource
{
public:
    explicit DatabaseRowSource(std::shared_ptr<Database> db) : m_db(std::move(db)) {}
    bool readTable(const QString& table, ReportTable& out, QString& error) override;
    // Only the named fields the table has, in stored order: a report table has some 170 fields, and
    // a template reads far fewer of them.
    bool readFields(const QString& table, const QStringList& fields, ReportTable& out, QString& error) override;

private:
    // `fields` empty: every field.
    bool read(const QString& table, const QStringList* fields, ReportTable& out, QString& error);
    std::shared_ptr<Database> m_db;
};
