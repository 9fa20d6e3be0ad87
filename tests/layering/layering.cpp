/*
 * Reads the .h and .cpp files below a source root as plain text and reports the lines that break a
 * layer rule. `layeringFaults` gathers the paths, has `readLines` split each file into code and
 * literals, and compares the layer number of the file's top folder with that of the folder it
 * includes. The include rules work on the raw line; the SQLite and SQL rules work on the split
 * parts, so words in a comment cannot trigger them. Include targets are never opened: only the
 * path as written counts. Between calls nothing is kept but the compiled patterns.
 */
#include "layering.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace
{

// One source line with its comments removed: `code` keeps everything but the insides of string and
// character literals, `literals` holds the texts of the string literals that the line opens.
struct Line {
    QString raw;
    QString code;
    QStringList literals;
};

// Splits a file into lines, dropping comments and separating string literals from code. A comment
// or literal that runs over several lines is followed across them.
QList<Line> readLines(const QString& text)
{
    // One entry per source line, blank ones too, because the caller derives the line number from
    // the index.
    QList<Line> lines;
    const QStringList raw = text.split(QLatin1Char('\n'));
    enum class State { Code, BlockComment, String, Char } state = State::Code;
    QString literal;
    for (const QString& r : raw) {
        Line line;
        line.raw = r;
        for (qsizetype i = 0; i < r.size(); ++i) {
            const QChar c = r.at(i);
            const QChar next = i + 1 < r.size() ? r.at(i + 1) : QChar();
            switch (state) {
            case State::Code:
                if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                    // Pushes the index past the end, which drops the rest of the line as a
                    // comment.
                    i = r.size();
                } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    state = State::BlockComment;
                    ++i;
                } else if (c == QLatin1Char('"')) {
                    state = State::String;
                    literal.clear();
                    // The quotes stay in `code` while the text between them goes to `literal`:
                    // f("a") leaves f("").
                    line.code += c;
                } else if (c == QLatin1Char('\'')) {
                    state = State::Char;
                    line.code += c;
                } else {
                    line.code += c;
                }
                break;
            case State::BlockComment:
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::String:
                if (c == QLatin1Char('\\')) {
                    // An escape is taken as a pair, so \" does not close the literal. The text
                    // keeps its source spelling: \n stays a backslash and an n.
                    literal += c;
                    if (i + 1 < r.size())
                        literal += r.at(++i);
                } else if (c == QLatin1Char('"')) {
                    state = State::Code;
                    line.literals << literal;
                    line.code += c;
                } else {
                    literal += c;
                }
                break;
            case State::Char:
                if (c == QLatin1Char('\\'))
                    ++i;
                else if (c == QLatin1Char('\'')) {
                    state = State::Code;
                    line.code += c;
                }
                break;
            }
        }
        // A literal or character constant never runs past its line in this tree.
        if (state == State::String || state == State::Char)
            state = State::Code;
        lines << line;
    }
    return lines;
}

// The layer of a top folder of src/: 0 platform, 1 store, 2 common, 3 an area, 4 app; -1 for the
// separate upgrade program.
int layerOf(const QString& top)
{
    if (top == QLatin1String("platform"))
        return 0;
    if (top == QLatin1String("store"))
        return 1;
    if (top == QLatin1String("common"))
        return 2;
    if (top == QLatin1String("app"))
        return 4;
    // With -1 no include rule and no window rule applies to a file of this folder; the check for
    // sqlite3 names still does.
    if (top == QLatin1String("upgrade"))
        return -1;
    // Any name not listed above counts as an area, so a new folder is under the area rules at
    // once.
    return 3;
}

// The place of an area in the areas' order, -1 for a folder the order does not name.
int areaRank(const QString& top)
{
    // The index in AreaOrder is the rank: entries is 0, results 10, timing 12.
    int rank = 0;
    for (const char* area : layering::AreaOrder) {
        if (top == QLatin1String(area))
            return rank;
        ++rank;
    }
    return -1;
}

bool inUiFolder(const QString& path)
{
    // Compares whole path segments at any depth: meet/ui/w1.cpp matches, a folder called uikit
    // would not. It serves for include targets as well as for files.
    return path.split(QLatin1Char('/')).contains(QLatin1String("ui"));
}

bool looksLikeSql(const QString& literal)
{
    // The pattern is anchored at the start and wants more than the verb, since window captions may
    // begin with the same word. "SELECT namee FROM meet" matches through the name followed by
    // FROM; "Select An Existing Meet" does not, as "An" is followed by neither a comma, FROM nor
    // AS.
    static const QRegularExpression sql(
        QStringLiteral("^\\s*(SELECT\\s+(\\*|DISTINCT\\b|COUNT\\s*\\(|[\\w.]+\\s*(,|\\bFROM\\b|\\bAS\\b))|"
                       "INSERT\\s+INTO\\b|UPDATE\\s+\\w+\\s+SET\\b|DELETE\\s+FROM\\b|"
                       "(CREATE|DROP)\\s+(TABLE|INDEX)\\b|ALTER\\s+TABLE\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return sql.match(literal).hasMatch();
}

} // namespace

QString LayeringFault::toString() const
{
    // The last two values go in with one call, so a percent sign and digit inside the offending
    // line are not taken for a placeholder.
    return QStringLiteral("%1:%2: %3: %4").arg(file).arg(line).arg(rule, text);
}

QList<LayeringFault> layeringFaults(const QString& sourceRoot)
{
    // Capture 1 is the opening quote or bracket, capture 2 the path.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    // Matches the bare type name sqlite3 as well as any sqlite3_ function.
    static const QRegularExpression sqliteToken(QStringLiteral("\\bsqlite3(_\\w+)?\\b"));
    static const QRegularExpression databaseCall(QStringLiteral("\\bopenRecordset\\s*\\("));

    QList<LayeringFault> faults;
    QStringList files;
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(sourceRoot).relativeFilePath(it.next());
    // The iterator promises no order; sorting keeps reports the same from run to run.
    std::sort(files.begin(), files.end());

    for (const QString& file : files) {
        QFile f(QDir(sourceRoot).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<Line> lines = readLines(QString::fromUtf8(f.readAll()));
        const QString top = file.section(QLatin1Char('/'), 0, 0);
        const int layer = layerOf(top);
        // Windows of platform/ and of the upgrade program are left out here, as their layers are 0
        // and -1.
        const bool window = inUiFolder(file) && layer > 0;
        // app/main.cpp is neither window nor logic, which lets it include window headers.
        const bool logic = !inUiFolder(file) && layer >= 0 && file != QLatin1String("app/main.cpp");
        const bool databaseLayer = file.startsWith(QLatin1String("platform/db/"));

        for (int n = 0; n < lines.size(); ++n) {
            const Line& l = lines.at(n);
            auto fault = [&](const char* rule) {
                faults << LayeringFault{QString::fromLatin1(rule), file, n + 1, l.raw.trimmed()};
            };
            // Matched on the raw text because `code` has lost the path between the quotes.
            const QRegularExpressionMatch m = include.match(l.raw);
            if (m.hasMatch()) {
                const bool quoted = m.captured(1) == QLatin1String("\"");
                const QString target = m.captured(2);
                if (!quoted) {
                    if (!databaseLayer && target == QLatin1String("sqlite3.h"))
                        fault(layering::SqliteOutsideDb);
                    // Stops here so that <sqlite3.h> is not reported a second time by the token
                    // check below.
                    continue;
                }
                const QString targetTop = target.section(QLatin1Char('/'), 0, 0);
                if (!target.contains(QLatin1Char('/')))
                    continue; // a header beside the file
                const int targetLayer = layerOf(targetTop);
                // The rules from here on are independent, so one include can earn several faults:
                // a platform logic file including common/ui/x.h breaks this one and the window
                // rule.
                if (layer == 0 && targetLayer > 0)
                    fault(layering::PlatformReachesUp);
                if (layer == 1 && targetLayer > 1)
                    fault(layering::StoreIncludesCommon);
                if (layer == 2 && targetLayer > 2)
                    fault(layering::CommonIncludesArea);
                if (layer == 3 && targetTop == QLatin1String("app"))
                    fault(layering::AreaIncludesApp);
                // A folder missing from AreaOrder has rank -1 and fails against every other area,
                // in both directions, until it is given a place. Among ranked areas, results (10)
                // including timing (12) is a fault and the reverse is not.
                if (logic && layer == 3 && targetLayer == 3 && targetTop != top &&
                    (areaRank(top) < 0 || areaRank(targetTop) < 0 || areaRank(targetTop) > areaRank(top)))
                    fault(layering::AreaIncludesHigherArea);
                if (logic && inUiFolder(target))
                    fault(layering::LogicIncludesWindow);
                if (window && target.startsWith(QLatin1String("platform/db/")))
                    fault(layering::WindowUsesDatabase);
                continue;
            }
            if (!databaseLayer && sqliteToken.match(l.code).hasMatch())
                fault(layering::SqliteOutsideDb);
            if (window) {
                const bool sql = std::any_of(l.literals.begin(), l.literals.end(), looksLikeSql);
                if (sql || databaseCall.match(l.code).hasMatch())
                    fault(layering::WindowUsesDatabase);
            }
        }
    }
    return faults;
}
