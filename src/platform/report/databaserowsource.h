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

private:
    std::shared_ptr<Database> m_db;
};
