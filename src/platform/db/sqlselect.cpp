#include "platform/db/sqlselect.h"

#include <QSet>

namespace db
{

namespace
{

enum class Tok { Word, Quoted, String, Number, Param, Punct, Op };

struct Token {
    Tok kind;
    int begin;
    int end;
    int depth; // parenthesis depth before the token
};

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isIdentPart(QChar c)
{
    return isIdentStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// Splits SQL into tokens, skipping blanks and comments. Returns false on text it cannot read
// (an unterminated quote), in which case the SELECT is left as it is.
bool tokenize(const QString& s, QList<Token>* out)
{
    int depth = 0;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            if (e < 0)
                return false;
            i = e + 2;
            continue;
        }
        const int start = i;
        Tok kind;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar q = c;
            ++i;
            for (;;) {
                if (i >= n)
                    return false;
                if (s[i] == q) {
                    if (i + 1 < n && s[i + 1] == q) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == QLatin1Char('\'') ? Tok::String : Tok::Quoted;
        } else if (c == QLatin1Char('[')) {
            const int e = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (e < 0)
                return false;
            i = e + 1;
            kind = Tok::Quoted;
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(s[i]))
                ++i;
            kind = Tok::Word;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.')))
                ++i;
            kind = Tok::Number;
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') ||
                   c == QLatin1Char('$')) {
            ++i;
            while (i < n && isIdentPart(s[i]))
                ++i;
            kind = Tok::Param;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',') ||
                   c == QLatin1Char('.') || c == QLatin1Char(';')) {
            ++i;
            kind = Tok::Punct;
        } else {
            ++i;
            kind = Tok::Op;
        }
        if (kind == Tok::Punct && c == QLatin1Char(')'))
            --depth;
        out->append({kind, start, i, depth});
        if (kind == Tok::Punct && c == QLatin1Char('('))
            ++depth;
    }
    return depth == 0;
}

QString unquote(const QString& t)
{
    if (t.size() >= 2) {
        const QChar q = t.front();
        if (q == QLatin1Char('"') || q == QLatin1Char('`')) {
            QString inner = t.mid(1, t.size() - 2);
            inner.replace(QString(2, q), QString(q));
            return inner;
        }
        if (q == QLatin1Char('['))
            return t.mid(1, t.size() - 2);
    }
    return t;
}

} // namespace

SelectPlan planSelect(const QString& sql)
{
    SelectPlan plan;
    plan.sql = sql;
    QList<Token> toks;
    if (!tokenize(sql, &toks) || toks.isEmpty())
        return plan;
    auto text = [&](int i) { return sql.mid(toks[i].begin, toks[i].end - toks[i].begin); };
    auto isWord = [&](int i, const char* w) {
        return i < toks.size() && toks[i].kind == Tok::Word &&
               text(i).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto isPunct = [&](int i, char p) {
        return i < toks.size() && toks[i].kind == Tok::Punct && sql[toks[i].begin] == QLatin1Char(p);
    };
    const int n = int(toks.size());
    int last = n - 1;
    while (last >= 0 && isPunct(last, ';') && toks[last].depth == 0)
        --last;
    if (last < 0 || !isWord(0, "SELECT"))
        return plan;
    if (isWord(1, "DISTINCT"))
        return plan;

    static const QSet<QString> aggregates = {QStringLiteral("count"),       QStringLiteral("sum"),
                                             QStringLiteral("min"),         QStringLiteral("max"),
                                             QStringLiteral("avg"),         QStringLiteral("total"),
                                             QStringLiteral("group_concat")};
    int from = -1;
    int where = -1;
    int order = -1;
    int limit = -1;
    for (int i = 1; i <= last; ++i) {
        if (toks[i].depth != 0)
            continue;
        if (isPunct(i, ';'))
            return plan; // a second statement
        if (toks[i].kind != Tok::Word)
            continue;
        if (from < 0) {
            if (isWord(i, "FROM")) {
                from = i;
                continue;
            }
            if (aggregates.contains(text(i).toLower()) && isPunct(i + 1, '('))
                return plan;
            continue;
        }
        for (const char* w : {"UNION", "INTERSECT", "EXCEPT", "GROUP", "HAVING", "WINDOW"})
            if (isWord(i, w))
                return plan;
        if (where < 0 && order < 0 && limit < 0 && isWord(i, "WHERE"))
            where = i;
        else if (order < 0 && limit < 0 && isWord(i, "ORDER") && isWord(i + 1, "BY"))
            order = i;
        else if (limit < 0 && isWord(i, "LIMIT"))
            limit = i;
    }
    if (from < 0)
        return plan;
    int fromEnd = last + 1;
    for (int k : {where, order, limit})
        if (k >= 0 && k < fromEnd)
            fromEnd = k;

    // The FROM clause: items separated by commas or joins.
    static const QSet<QString> joinWords = {
        QStringLiteral("join"), QStringLiteral("natural"), QStringLiteral("left"),  QStringLiteral("right"),
        QStringLiteral("full"), QStringLiteral("inner"),   QStringLiteral("cross"), QStringLiteral("outer")};
    static const QSet<QString> notAlias = {
        QStringLiteral("on"),    QStringLiteral("using"), QStringLiteral("indexed"),
        QStringLiteral("not"),   QStringLiteral("join"),  QStringLiteral("natural"),
        QStringLiteral("left"),  QStringLiteral("right"), QStringLiteral("full"),
        QStringLiteral("inner"), QStringLiteral("cross"), QStringLiteral("outer")};
    auto isJoinWord = [&](int i) {
        return toks[i].kind == Tok::Word && joinWords.contains(text(i).toLower());
    };
    int i = from + 1;
    while (i < fromEnd) {
        if (toks[i].kind != Tok::Word && toks[i].kind != Tok::Quoted)
            return plan; // a subquery or something else this reader does not follow
        SelectSource src;
        int nameTok = i;
        QString refText = text(i);
        if (isPunct(i + 1, '.') && i + 2 < fromEnd &&
            (toks[i + 2].kind == Tok::Word || toks[i + 2].kind == Tok::Quoted)) {
            src.schema = unquote(text(i));
            nameTok = i + 2;
            refText = sql.mid(toks[i].begin, toks[i + 2].end - toks[i].begin);
            i += 3;
        } else {
            i += 1;
        }
        src.table = unquote(text(nameTok));
        src.qualifier = src.table;
        src.ref = refText;
        if (i < fromEnd && isPunct(i, '('))
            return plan; // a table-valued function
        if (i < fromEnd && isWord(i, "AS"))
            ++i;
        if (i < fromEnd && (toks[i].kind == Tok::Quoted ||
                            (toks[i].kind == Tok::Word && !notAlias.contains(text(i).toLower())))) {
            src.qualifier = unquote(text(i));
            src.ref = text(i);
            ++i;
        }
        plan.sources.append(src);
        // Skip INDEXED BY, ON ..., USING (...) up to the next item.
        while (i < fromEnd && !(toks[i].depth == 0 && (isPunct(i, ',') || isJoinWord(i))))
            ++i;
        while (i < fromEnd && toks[i].depth == 0 && (isPunct(i, ',') || isJoinWord(i)))
            ++i;
    }
    if (plan.sources.isEmpty())
        return plan;

    QStringList rowidCols;
    QStringList rowidKeys;
    for (int k = 0; k < plan.sources.size(); ++k) {
        rowidCols << QStringLiteral("%1.rowid AS \"__rowid%2\"").arg(plan.sources[k].ref).arg(k);
        rowidKeys << QStringLiteral("%1.rowid").arg(plan.sources[k].ref);
    }
    QString out = sql;
    // Insert from the back so earlier offsets hold.
    if (order >= 0) {
        const int orderEnd = limit >= 0 ? toks[limit].begin : toks[last].end;
        const int at = limit >= 0 ? toks[limit - 1].end : orderEnd;
        out.insert(at, QStringLiteral(", ") + rowidKeys.join(QLatin1String(", ")));
    } else {
        const int at = limit >= 0 ? toks[limit - 1].end : toks[last].end;
        out.insert(at, QStringLiteral(" ORDER BY ") + rowidKeys.join(QLatin1String(", ")));
    }
    out.insert(toks[from - 1].end, QStringLiteral(", ") + rowidCols.join(QLatin1String(", ")));
    plan.sql = out;
    plan.updatable = true;
    return plan;
}

} // namespace db
