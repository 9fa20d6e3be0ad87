#pragma once

#include "common/directprint.h"
#include "common/printers.h"
#include "common/printreport.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// A copy of the test meet with a fixed printer list, the award-label dialog registered, one row in
// `printers`, and recorders for the reports and the platform printouts the labels make.
class AwardLabelsTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    QString& record(); // the options record, element 17
    void setRecord(int position, const QString& text);
    // Maps a printer port to a file of the program folder and returns the file.
    QString lptFile(const QString& port);
    QByteArray readFile(const QString& file);
    // The text of a PDF, line by line (pdftotext -layout), and its first page's size in points.
    static QStringList pdfLines(const QString& file);
    static QSizeF pdfPageSize(const QString& file, int* pages = nullptr);

    // The platform printouts: each drawn into its own PDF file of the program folder.
    QStringList m_pdfs;
    QStringList m_pdfPrinters; // the current printer of each
    QList<DirectDocument> m_documents;
    bool m_failPrint = false;
    // The reports sent to the preview.
    QStringList m_reports;
    QList<qint16> m_destinations;

private:
    PrinterLister m_lister;
    DirectPrintHandler m_direct;
    ReportPreviewHandler m_preview;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
