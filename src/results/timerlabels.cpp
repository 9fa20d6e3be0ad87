/*
 * Prints a test label and marks label lines with the letter of the final they belong to. The
 * printer settings are one fixed-width text read by position: position 47 sends the test label
 * either to the platform's printer, laid out in twips, or as plain bytes to a parallel or serial
 * port. Both ways repeat a failed print for as long as the user answers Yes. The marking works on
 * the lines and sizes in TimerLabelState and takes its choice of finals from the setup.
 */
#include "results/timerlabels.h"

#include "common/directprint.h"
#include "common/lptport.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/val.h"
#include "results/awardlabeloptions.h"
#include "store/setupelements.h"

namespace
{

constexpr double TwipsPerInch = 1440;
constexpr int PortsWidth = PrinterPortOption::Width;

// Positions count from 1, so position 7 with length 6 reads string indexes 6 to 11.
double number(const QString& ports, int position, int length)
{
    return Val(ports.mid(position - 1, length));
}

bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

// The step runs at least once and returns true when it has printed. Giving up looks the same to
// the caller as success, so whatever follows the call runs in both cases.
template <typename F> void untilPrintedOrGivenUp(F&& step)
{
    while (!step()) {
        if (MsgBox(QString::fromLatin1(awardlabelmsg::PrinterError), vb::YesNo + vb::Question,
                   QString::fromLatin1(awardlabelmsg::PrinterErrorTitle)) != vb::Yes)
            return;
    }
}

void printThroughPlatform(TimerLabelState& st, const QString& ports)
{
    const double across = number(ports, 1, 6);
    const double down = number(ports, 7, 6);
    const double top = number(ports, 13, 6);
    const double left = number(ports, 19, 6);
    const double height = number(ports, 25, 6);
    const double width = number(ports, 31, 6);
    // The limits are inclusive. A refusal leaves before the current printer is touched, so
    // labelPrinterCurrent keeps its value.
    if (!within(across, 1, 4) || !within(down, 1, 12) || !within(top, 0, 3) || !within(left, 0, 4) ||
        !within(height, 0, 6) || !within(width, 0, 8)) {
        MsgBox(QString::fromLatin1(timerlabelmsg::SetLabelSize), vb::Critical,
               QString::fromLatin1(timerlabelmsg::ReminderTitle));
        return;
    }
    if (!st.labelPrinterCurrent) {
        // A position the printer list no longer has leaves the current printer as it is.
        setDirectPrinterAt(int(Val(setupValue(SetupLabelPrinterIndex))));
        st.labelPrinterCurrent = true;
    }
    DirectDocument doc;
    doc.title = QStringLiteral("Test Label");
    doc.fontName = QStringLiteral("times new roman");
    const double size = number(ports, 44, 2);
    doc.fontSize = size == 0 ? 8 : size;
    if (ports.mid(42, 1) == QLatin1String("1"))
        doc.paperTwips = QSizeF(width * TwipsPerInch, height * TwipsPerInch);

    const QString name = setupValue(SetupMeetName).trimmed();
    const double x = left * TwipsPerInch;
    DirectPage page;
    page.lines << DirectLine{top * TwipsPerInch, {DirectSegment{x, QStringLiteral(" ")}}};
    DirectLine line;
    line.segments << DirectSegment{x, name.leftJustified(40, QLatin1Char(' '), true)};
    // Label n starts n - 1 label widths to the right of the first: with left 0.5 and width 2.5,
    // label 2 starts at 720 + 3600 = 4320 twips. A fraction in across is dropped.
    for (int label = 2; label <= int(across); ++label)
        line.segments << DirectSegment{x + (label - 1) * width * TwipsPerInch, name.left(40)};
    for (int i = 0; i < 5; ++i)
        page.lines << line;
    doc.pages << page;
    untilPrintedOrGivenUp([&] {
        QString error;
        return printDirect(doc, error);
    });
    // Reached after giving up too. The results printer becomes current again, and the cleared flag
    // makes the next test label select the label printer anew.
    st.labelPrinterCurrent = false;
    setDirectPrinterAt(int(Val(setupValue(SetupResultsPrinterIndex))));
}

bool writeToSerial(int port, const QByteArray& bytes)
{
    CommPort comm;
    if (!comm.setCommPort(port) || !comm.setPortOpen(true))
        return false;
    const bool written = comm.output(bytes);
    comm.setPortOpen(false);
    return written;
}

void printAsText(const QString& ports)
{
    const QString tail = ports.mid(47, 3);
    static const QStringList printerPorts{QStringLiteral("T1:"), QStringLiteral("T2:"), QStringLiteral("T3:")};
    static const QStringList serialPorts{QStringLiteral("M1:"), QStringLiteral("M2:"), QStringLiteral("M3:")};
    // The index is the port number less one: "T2:" gives 1 and so LPT2, "M3:" gives 2 and so
    // serial port 3.
    const qsizetype lpt = printerPorts.indexOf(tail);
    const qsizetype com = serialPorts.indexOf(tail);
    if (lpt < 0 && com < 0) {
        MsgBox(QString::fromLatin1(timerlabelmsg::IncorrectPrinter), vb::Information,
               QString::fromLatin1(timerlabelmsg::WarningTitle));
        return;
    }
    const QByteArray name = setupValue(SetupMeetName).toLatin1();
    QByteArray bytes = QByteArray(1, char(15)) + "\r\n";
    for (int i = 0; i < 4; ++i)
        bytes += name + "\r\n";
    bytes += "\r\n";
    untilPrintedOrGivenUp([&] {
        if (lpt >= 0) {
            QString error;
            return writeToLpt(QStringLiteral("LPT%1").arg(lpt + 1), bytes, error);
        }
        return writeToSerial(int(com + 1), bytes);
    });
}

} // namespace

void testlabel(TimerLabelState& st)
{
    const QString ports = fixWidth(setupValue(SetupPrinterPorts), PortsWidth);
    if (number(ports, 47, 1) == 0)
        printThroughPlatform(st, ports);
    else
        printAsText(ports);
}

// Expects unmarked lines, because each call puts five new characters in front of them: a rank in
// four places and the letter of the final.
void ABClabels(TimerLabelState& st)
{
    const QString sizes = st.finalSizes.leftJustified(15, QLatin1Char(' '), true);
    const int size[3] = {leadingNumber(sizes.mid(0, 5)), leadingNumber(sizes.mid(5, 5)),
                         leadingNumber(sizes.mid(10, 5))};
    const int count = qMin<int>(st.count, int(st.lines.size()));
    QStringList lines = st.lines.mid(0, count);
    for (QString& l : lines)
        l.prepend(QStringLiteral("0    "));

    const QString mode = setupValue(SetupLegacyLabelMode);
    QList<int> finals; // 0 A, 1 B, 2 C
    switch (mode.isEmpty() ? 0 : mode[0].unicode()) {
    case '2':
        finals = {0, 1};
        break;
    case '3':
        finals = {1, 2};
        break;
    case '4':
        finals = {0, 1, 2};
        break;
    default:
        break;
    }
    int first = 0; // line index where the next final starts
    for (const int f : finals) {
        const int n = qMin(size[f], int(st.bound));
        for (int k = 1; k <= n && first + k - 1 < lines.size(); ++k) {
            QString& l = lines[first + k - 1];
            l.replace(0, 5, QString::number(k).leftJustified(4) + QLatin1Char("ABC"[f]));
        }
        first += size[f];
    }
    // Lines that still carry the 0 go. When the mode chooses no finals that is the whole list, and
    // the count becomes 0.
    QStringList kept;
    for (const QString& l : std::as_const(lines))
        if (leadingNumber(l.left(4)) > 0)
            kept << l;
    st.lines = kept;
    st.count = qint16(kept.size());
}
