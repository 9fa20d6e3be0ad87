#pragma once

#include "platform/ui/grid.h"
#include "store/meetstore.h"
#include "store/setupfile.h"
#include "support/seamanswer.h"
#include "support/testmeet.h"
#include "support/windowtest.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A program folder with the test meet in data1, what the catalogue announces and asks recorded,
// and the meet setup standing in as an answer that names the meet and answers as told.
class CatalogueTest : public WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the next new meet through the command, its setup confirmed with this name, date and
    // course (elements 1 to 3 and the meet row).
    void createMeet(const QString& name, const QString& date,
                    const QString& course = QStringLiteral("25 YARDS"));

    // The current meet database.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    QVariant scalarIn(const QString& folder, const QString& sql, const QVariantList& params = {});
    // The root setup file's elements (slot 0 the count).
    QStringList rootSetup();
    QStringList meetSetup(const QString& folder);

    // What the meet setup answers next (0 confirmed, -1 "CANCEL New Meet") and what it was given.
    qint16 m_setupAnswer = 0;
    QList<qint16> m_setupFlags;
    // Name, date and course the meet setup stores when confirmed.
    QString m_name, m_date, m_course;
    // Announcements of a changed current meet (the main window's counts follow each).
    int m_numentries = 0;
    int m_zipBackups = 0;

private:
    std::unique_ptr<Unanswered> m_unanswered;
    std::unique_ptr<QObject> m_listener;
};
