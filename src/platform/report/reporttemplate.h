#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// A report template: a JSON file of ours (templates/README.md describes the format). Parsing turns
// it into the plain structures below; the layout reads nothing else. Lengths are in points (1/72 in).

struct ReportFontSpec {
    QString family = QStringLiteral("sans"); // "sans", "serif", "mono" or a font family name
    double size = 10;
    bool bold = false;
    bool italic = false;

    bool isMono() const { return family == QLatin1String("mono"); }
    // Advance of one character in a monospaced font of this size: the pitch of fixed-width cells.
    double charWidth() const { return size * 0.6; }
    bool operator==(const ReportFontSpec&) const = default;
};

// A piece of item text: literal text, a field of the current row, a field of the header row, a
// field of the current row's own heading row (`data.lookup`), or the page number / page count.
struct ReportTextPart {
    enum Kind { Literal, Field, HeaderField, Page, Pages, LookupField };
    Kind kind = Literal;
    QString text; // the literal, or the field name
    // `{FIELD-3000}`: the field's number plus this offset (a blank field stays blank).
    bool numeric = false;
    double offset = 0;
    // `{FIELD:41-78}`: only those character columns of the field (counted from 1).
    int from = 0;
    int length = -1;
    // The field's number among the names a layout reads, whose positions it finds in each table
    // once; set by the layout on its own copy of the template, -1 elsewhere.
    int ref = -1;
};

// `FIELD=value`, `FIELD!=value`, `FIELD` (not blank), `!FIELD` (blank); values compared trimmed.
// `FIELD<n`, `FIELD<=n`, `FIELD>n`, `FIELD>=n` compare the field's number (a blank field is 0).
struct ReportCondition {
    enum Op { Equals, NotEquals, NotBlank, Blank, Less, LessOrEqual, Greater, GreaterOrEqual };
    QString field;
    Op op = NotBlank;
    QString value;
    bool always = false; // `true` in the template
    bool header = false; // "header.FIELD": the field of the header row
    int ref = -1;        // as ReportTextPart::ref
};

struct ReportItem {
    enum Kind { Text, Line };
    Kind kind = Text;
    QVector<ReportTextPart> text;
    double x = 0;
    double y = 0;
    double w = -1; // -1: to the right edge of the column or cell
    double h = -1; // -1: to the bottom of the band
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false; // long text breaks into lines inside the item's rectangle
    // A blank text takes no space: when every collapsing item that starts at this item's y is blank,
    // that line (the tallest of their heights) leaves the band and the items below it move up.
    bool collapse = false;
    // A text that does not fit its box prints in the largest smaller size that fits, down to the
    // readable size; on the baseline its own size gives it. For names, which may be long.
    bool fit = false;
    ReportFontSpec font;
    double lineWidth = 0.5; // Line items: a rule from (x, y) to (x + w, y + h)
    std::optional<ReportCondition> when; // printed only for rows that meet it (a blank line where not)
    QString source;         // the field, or the text as written: names the item in layout findings
};

struct ReportBand {
    double height = 0;
    QVector<ReportItem> items;
    std::optional<ReportCondition> when; // the variant applies to rows that meet it; none: any row
    std::optional<ReportCondition> newPageBefore;
    std::optional<ReportCondition> newPageAfter;
    QString keepWithNextField; // number of following detail lines kept in the same column
    int keepWithNextLines = 0;
    bool skip = false; // the row prints nothing and takes no space (or no label cell)
    QString where;     // the band's place in the template ("detail[2]"): names it in layout findings
    int keepWithNextRef = -1; // as ReportTextPart::ref
};

struct ReportGroup {
    QStringList keys; // the group changes when any of these fields changes
    QVector<ReportBand> header;
    QVector<ReportBand> footer;
    QVector<int> keyRefs; // as ReportTextPart::ref, one per key
};

struct ReportLabels {
    int across = 1;
    int down = 1;
    double width = 0; // cell size
    double height = 0;
    double pitchX = 0; // distance from one cell's corner to the next
    double pitchY = 0;
    double originX = 0; // the first cell's corner, from the paper's top-left corner
    double originY = 0;
    bool downFirst = false; // fill each column of cells before the next
    bool round = false;     // circular labels: each cell is the square round its circle
};

struct ReportSortKey {
    QString field;
    bool numeric = false;
    bool descending = false;
    int ref = -1; // as ReportTextPart::ref
};

// The document's title, from the first row: the first variant whose condition that row meets.
struct ReportTitle {
    std::optional<ReportCondition> when;
    QVector<ReportTextPart> text;
};

// A second listing printed after the first one (and its report footer): the rows of another table,
// sorted on their own, with a heading band printed once before them.
struct ReportMore {
    QString table;
    QVector<ReportSortKey> sort;
    QVector<ReportBand> header;
    QVector<ReportBand> detail; // variants, first match wins
};

// A heading row of each data row: the first row of `table` whose `match` field equals the data
// row's `by` field (both compared as trimmed text); "{lookup.FIELD}" in texts, blank when none.
struct ReportLookup {
    QString table;
    QString by;
    QString match;
    int byRef = -1; // as ReportTextPart::ref
    int matchRef = -1;
};

struct ReportTemplate {
    QString name;
    QVector<ReportTitle> title; // none: the template's name
    QString table;
    QVector<ReportSortKey> sort;
    QString headerTable; // the header row: first row of this table, "{header.FIELD}" in texts
    std::optional<ReportLookup> lookup;

    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(36, 36, 36, 36);
    int columns = 1;
    double columnGap = 18;

    QVector<ReportBand> pageHeader;
    QVector<ReportBand> pageFooter;
    QVector<ReportBand> reportHeader;
    QVector<ReportBand> reportFooter;
    QVector<ReportGroup> groups; // outermost first
    QVector<ReportBand> detail;  // variants, first match wins
    std::optional<ReportLabels> labels;
    std::optional<ReportMore> more;

    // Every field name a text, condition, key or sort refers to in the data row / the header row.
    QStringList dataFields() const;
    QStringList headerFields() const;
    // The fields the texts read from the lookup row ("{lookup.FIELD}").
    QStringList lookupFields() const;
    // The fields the second listing refers to in its own table.
    QStringList moreFields() const;
};

// Parses a template; `name` is used in messages. False with `error` (naming the place) on a fault.
// The shared bands it includes are looked up like templates: in `folder` (the program folder when empty),
// else built in.
bool parseReportTemplate(const QByteArray& json, const QString& name, ReportTemplate& out, QString& error,
                         const QString& folder = QString());

// The template's name from what a caller passes: "C:\meet\zarnTEAMS.rpt", "zarnTEAMS" -> "zarnTEAMS".
QString reportTemplateName(const QString& pathOrName);

// Loads a template by the path or name a caller passes: "<name>.json" in the folder of that path
// (the program folder when the path has none), found without regard to case, else the built-in
// ":/templates/<name>.json". False with a message naming the template when neither exists or the
// file is faulty.
bool loadReportTemplate(const QString& pathOrName, ReportTemplate& out, QString& error);
