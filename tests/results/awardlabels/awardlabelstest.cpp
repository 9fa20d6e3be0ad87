/*
 * Gives the award-label tests a meet whose printer list, direct printing and report preview are
 * replaced, so that a test can read back what would have been printed. The set-up installs the
 * replacements and keeps the handlers they displace, which the tear-down puts back. Direct
 * printouts are drawn into PDF files, and the helpers read their text and page size with pdftotext
 * and pdfinfo.
 */
#include "awardlabelstest.h"

#include "common/ui/directprintservice.h"
#include "platform/db/database.h"
#include "results/ui/frmawardlabels.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

void AwardLabelsTest::SetUp()
{
    MeetTest::SetUp();
    m_lister = installPrinterLister([] {
        return QList<InstalledPrinter>{{QStringLiteral("Office Laser"), QStringLiteral("Laser 5000"), QStringLiteral("usb://1")},
                                       {QStringLiteral("HP on LPT2"), QStringLiteral("LaserJet"), QStringLiteral("LPT2")},
                                       {QStringLiteral("Label Writer"), QStringLiteral("Labels 450"), QStringLiteral("usb://2")},
                                       {QStringLiteral("Epson DMP ON LPT1"), QStringLiteral("FX"), QStringLiteral("LPT1")}};
    });
    m_direct = installDirectPrint([this](const DirectDocument& doc, const QString& printer, QString& error) {
        // The document is recorded before the failure check, so a failed printing adds to
        // m_documents but not to m_pdfs or m_pdfPrinters, and the indexes of the lists then
        // differ.
        m_documents << doc;
        if (m_failPrint) {
            error = QStringLiteral("out of paper");
            return false;
        }
        // The number comes from the PDFs made so far: direct1.pdf, then direct2.pdf. A failed
        // printing uses up no number.
        const QString file = path(QStringLiteral("direct%1.pdf").arg(m_pdfs.size() + 1));
        QPdfWriter pdf(file);
        m_pdfs << file;
        m_pdfPrinters << printer;
        return drawDirectDocument(doc, pdf, error);
    });
    m_preview = installReportPreview([this](const QString& p, qint16 destination, qint16) {
        m_reports << p;
        m_destinations << destination;
    });
    registerAwardLabelWindows();
    setDirectPrinter(QString());
    exec(QStringLiteral("DELETE FROM printers"));
    exec(QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES ('Office Laser', 'Label Writer')"));
}

void AwardLabelsTest::TearDown()
{
    // The preview and direct-print handlers hold `this`, so they must be gone before the fixture
    // is.
    installReportPreview(m_preview);
    installDirectPrint(m_direct);
    installPrinterLister(m_lister);
    MeetTest::TearDown();
}

QVariant AwardLabelsTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void AwardLabelsTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QString& AwardLabelsTest::record()
{
    // A reference, so assigning to the result changes the stored setting itself.
    return setupValue(SetupAwardLabelOptions);
}

// Positions count from 1: position 21 is index 20. The width is set first so that the position
// exists even in an empty record.
void AwardLabelsTest::setRecord(int position, const QString& text)
{
    QString& r = record();
    r = fixWidth(r, 40);
    r.replace(position - 1, text.size(), text);
}

QString AwardLabelsTest::lptFile(const QString& port)
{
    // Port LPT1 gives the file lpt1.out under the key Printing/LPT1. The file itself isn't created
    // here.
    const QString file = path(port.toLower() + QStringLiteral(".out"));
    QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("Printing/") + port, file);
    return file;
}

QByteArray AwardLabelsTest::readFile(const QString& file)
{
    QFile f(file);
    // A file that can't be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList AwardLabelsTest::pdfLines(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSizeF AwardLabelsTest::pdfPageSize(const QString& file, int* pages)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(20000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // A line "Page size: 612 x 792 pts" gives 612 by 792. Without a match the size is invalid, and
    // a missing page count gives 0.
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    if (pages)
        *pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}
