#pragma once

#include "support/programfoldertest.h"
#include "support/scriptedprompts.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;

// A fresh program folder with an open meet database holding the tables these tests touch, in
// their base layout, as MeetDatabase; and scripted prompts that record every message.
class MeetDbTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Database& db();
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {});

    ScriptedPrompts* prompts = nullptr;
};
