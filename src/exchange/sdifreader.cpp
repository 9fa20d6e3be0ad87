/*
 * Turns the bytes of an SDIF file into team blocks in two passes. readSdifLines cuts the bytes
 * into numbered, padded records and drops blank lines and unknown codes. readSdif then feeds those
 * records in file order to a BlockReader, which keeps the open team block and remembers whether
 * the last swim was a relay, so that G0 and D3 records, which name no block themselves, land on
 * the right lines. Order matters throughout: finish() must follow the last add(), or the last
 * block of a file without a Z0 is lost. Both passes add to one problem list, sorted by line at the
 * end.
 */
#include "exchange/sdifreader.h"

#include "platform/textfile.h"
#include "platform/val.h"

namespace
{
QString fixedCode(const QString& text)
{
    return text.left(2).toUpper();
}

void addProblem(std::vector<SdifProblem>& list, const SdifRecord& r, const char* reason)
{
    list.push_back({r.line, r.text.left(2).trimmed(), QString::fromLatin1(reason)});
}

// The name columns (12-39) that tie a D0 to its D3 and G0 records.
QString swimmerName(const SdifRecord& r)
{
    return r.field(12, 39);
}

// Two lines of one swimmer for a D3: the same name and, between two D0 records, the same birth date
// (56-63), so that a D3 never reaches the lines of another swimmer of that name.
bool sameSwimmer(const SdifRecord& a, const SdifRecord& b)
{
    // With a G0 on either side the name alone decides, as the birth date is compared only when
    // both records are D0.
    return swimmerName(a) == swimmerName(b) && (!a.is("D0") || !b.is("D0") || a.field(56, 63) == b.field(56, 63));
}
} // namespace

bool isSdifRecordCode(const QString& code)
{
    static const char* const known[] = {"A0", "B1", "B2", "C1", "C2", "D0", "D1", "D2",
                                        "D3", "E0", "F0", "G0", "J0", "J1", "J2", "Z0"};
    for (const char* k : known) {
        if (code == QLatin1String(k))
            return true;
    }
    return false;
}

SdifLines readSdifLines(const QByteArray& bytes, int maxLines)
{
    SdifLines out;
    // A file with no LF at all ends its lines with CR alone.
    const char end = bytes.contains('\n') || !bytes.contains('\r') ? '\n' : '\r';
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF")) // a byte-order mark some editors write
        pos = 3;
    while (pos < size) {
        qsizetype next = bytes.indexOf(end, pos);
        if (next < 0)
            next = size;
        qsizetype stop = next;
        // Only a CR directly before the LF belongs to the line end. For "A0", CR, LF the LF is at
        // 2 + 1 = 3, stop goes back to 2 and length is 2, while pos moves on to 4.
        if (end == '\n' && stop > pos && bytes.at(stop - 1) == '\r')
            --stop;
        const qsizetype length = stop - pos;
        pos = next + 1;
        // Tested only once another line is there, so a file of exactly maxLines lines is not
        // reported as too long.
        if (out.lineCount >= maxLines) {
            out.tooManyLines = true;
            break;
        }
        ++out.lineCount;
        // pos already points at the next line, so the start of this one is worked out as stop -
        // length. The cut comes before the decoding, which keeps a huge line from being converted
        // whole.
        QByteArray raw = bytes.mid(stop - length, std::min<qsizetype>(length, SdifMaxLineLength));
        while (!raw.isEmpty() && (raw.endsWith(' ') || raw.endsWith('\t') || raw.endsWith('\r')))
            raw.chop(1);
        // The line has been counted by now, so the records after a blank line keep their true line
        // numbers.
        if (raw.isEmpty())
            continue;
        SdifRecord r;
        r.line = out.lineCount;
        r.text = fromCp1252(raw);
        if (r.text.size() < SdifPaddedLength)
            r.text += QString(SdifPaddedLength - r.text.size(), QLatin1Char(' '));
        // Record codes are compared in upper case; the rest of the line stays as written.
        r.text.replace(0, 2, fixedCode(r.text));
        // length is the size before the cut and before trailing blanks went, so a line that is
        // long only through its blanks is listed too. This comes before the code check: a long
        // line with an unknown code gives two problems.
        if (length > SdifMaxLineLength)
            addProblem(out.problems, r, sdifproblem::TooLong);
        if (!isSdifRecordCode(r.code())) {
            addProblem(out.problems, r, sdifproblem::UnknownCode);
            continue;
        }
        out.records.push_back(std::move(r));
    }
    return out;
}

SdifEventNumber sdifEventNumber(const QString& field, bool relay)
{
    Q_UNUSED(relay);
    SdifEventNumber n;
    n.number = static_cast<int>(Val(field));
    const QString t = field.trimmed();
    if (!t.isEmpty()) {
        const QChar last = t.back().toUpper();
        // A last letter from U to Z leaves the sub-event empty and does not touch the number.
        if (last >= QLatin1Char('A') && last <= QLatin1Char('T'))
            n.letter = QString(last);
    }
    return n;
}

namespace
{
bool eventFieldIsNumber(const QString& field)
{
    QString t = field.trimmed();
    if (t.isEmpty())
        return true; // no number: the event is searched for
    const QChar last = t.back().toUpper();
    // One sub-event letter may end the field: "202B" is checked as "202". "B" alone leaves nothing
    // and fails, "20U" fails on its U, and "1 2" passes because inner blanks are allowed.
    if (last >= QLatin1Char('A') && last <= QLatin1Char('T'))
        t.chop(1);
    t = t.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!c.isDigit() && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// The walk of one file's records into blocks (the team loop of the import run).
class BlockReader
{
public:
    explicit BlockReader(SdifFile& file) : m_file(file) {}

    void add(const SdifRecord& r)
    {
        // m_ended is never reset, so a C1 after the Z0 opens no new block and is listed like any
        // other record.
        if (m_ended) {
            addProblem(m_file.problems, r, sdifproblem::AfterEnd);
            return;
        }
        if (r.is("Z0")) {
            closeBlock();
            m_ended = true;
            m_file.hasEnd = true;
            return;
        }
        if (r.is("C1")) {
            closeBlock();
            m_file.hasTeam = true;
            m_block = SdifTeamBlock();
            m_block.team = r;
            m_inBlock = true;
            return;
        }
        if (!m_inBlock) {
            if (r.is("B1"))
                m_file.courseRecords.push_back(r);
            else if (r.is("D0") || r.is("E0") || r.is("F0") || r.is("G0") || r.is("D3"))
                addProblem(m_file.problems, r, sdifproblem::BeforeTeam);
            return;
        }
        if (r.is("D0")) {
            if (r.is("D0") && !eventFieldIsNumber(r.field(73, 76)))
                addProblem(m_file.problems, r, sdifproblem::NotNumber);
            // The problem is only a note: the swim is still added to the individual lines.
            // m_relaySection stays set until the block closes, so each later D0 of the team is
            // listed as well.
            if (m_relaySection)
                addProblem(m_file.problems, r, sdifproblem::AfterRelay);
            appendIndividual(r);
            // From here G0 and D3 records belong to the individual lines again, until the next E0.
            m_lastSwimRelay = false;
        } else if (r.is("E0")) {
            if (!eventFieldIsNumber(r.field(27, 30)))
                addProblem(m_file.problems, r, sdifproblem::NotNumber);
            m_relaySection = true;
            m_lastSwimRelay = true;
            m_block.relay.push_back({r, QString(), QString()});
        } else if (r.is("F0")) {
            if (m_block.relay.empty()) {
                addProblem(m_file.problems, r, sdifproblem::BeforeTeam);
                return;
            }
            m_block.relay.push_back({r, QString(), QString()});
        } else if (r.is("G0")) {
            // The kind of the last swim picks the list. Splits in the wrong list would be read as
            // those of another swim.
            if (m_lastSwimRelay && !m_block.relay.empty())
                m_block.relay.push_back({r, QString(), QString()});
            else if (!m_block.individual.empty())
                appendIndividual(r);
            else
                addProblem(m_file.problems, r, sdifproblem::BeforeTeam);
        } else if (r.is("D3")) {
            carryD3(r);
        }
        // B1, B2, C2, D1, D2, J0-J2 and a later A0 are passed over.
    }

    void finish() { closeBlock(); }

private:
    void appendIndividual(const SdifRecord& r)
    {
        SdifBlockLine l{r, QString(), QString()};
        // Carries the last D3 forward: when a swimmer has three D0 records and the D3 follows the
        // first, the other two get its data here as they arrive.
        if (m_hasD3 && sameSwimmer(r, m_d3Owner)) {
            l.reg = m_d3Reg;
            l.preferred = m_d3Preferred;
        }
        m_block.individual.push_back(std::move(l));
    }

    // Individual and relay data spread differently. On a relay the D3 reaches just the line before
    // it, since each leg may be another swimmer; among individual swims it reaches all lines of
    // the same swimmer in the block, earlier ones through the loop and later ones through
    // appendIndividual.
    void carryD3(const SdifRecord& d3)
    {
        const QString reg = d3.field(3, 16);
        const QString preferred = d3.trimmed(17, 31);
        if (m_lastSwimRelay) {
            if (m_block.relay.empty())
                return;
            SdifBlockLine& last = m_block.relay.back();
            last.reg = reg;
            // A blank preferred name stays an empty text on a relay line, while an individual line
            // gets 15 blanks. Code reading the field has to take both as "none".
            if (!preferred.isEmpty())
                last.preferred = preferred.leftJustified(15, QLatin1Char(' '));
            return;
        }
        if (m_block.individual.empty()) {
            addProblem(m_file.problems, d3, sdifproblem::BeforeTeam);
            return;
        }
        const SdifRecord owner = m_block.individual.back().record;
        const QString padded = preferred.leftJustified(15, QLatin1Char(' '));
        // Lines of other swimmers are skipped and do not end the walk, so swims of the owner
        // further up are still reached.
        for (auto it = m_block.individual.rbegin(); it != m_block.individual.rend(); ++it) {
            if (!sameSwimmer(it->record, owner))
                continue;
            it->reg = reg;
            it->preferred = padded;
        }
        // One D3 is remembered at a time; the next one replaces it for the lines still to come.
        m_hasD3 = true;
        m_d3Owner = owner;
        m_d3Reg = reg;
        m_d3Preferred = padded;
    }

    void closeBlock()
    {
        // A team without swims is dropped here, though hasTeam stays true for it. Calling this
        // with no open block adds nothing, so finish() after a Z0 does no harm.
        if (m_inBlock && (!m_block.individual.empty() || !m_block.relay.empty()))
            m_file.blocks.push_back(std::move(m_block));
        // The D3 memory goes with the block, so a registration number never passes to a same-named
        // swimmer of the next team.
        m_block = SdifTeamBlock();
        m_inBlock = false;
        m_relaySection = false;
        m_lastSwimRelay = false;
        m_hasD3 = false;
        m_d3Owner = SdifRecord();
        m_d3Reg.clear();
        m_d3Preferred.clear();
    }

    SdifFile& m_file;
    SdifTeamBlock m_block;
    bool m_inBlock = false;
    bool m_ended = false;
    bool m_relaySection = false;
    bool m_lastSwimRelay = false;
    bool m_hasD3 = false;
    SdifRecord m_d3Owner; // the line the last D3 followed
    QString m_d3Reg;
    QString m_d3Preferred;
};
} // namespace

SdifFile readSdif(const QByteArray& bytes, int maxLines)
{
    SdifFile file;
    SdifLines lines = readSdifLines(bytes, maxLines);
    file.lineCount = lines.lineCount;
    file.tooManyLines = lines.tooManyLines;
    file.problems = std::move(lines.problems);
    // Blank lines count, so a file of nothing but line ends is not empty; it fails on startsWithA0
    // instead.
    file.empty = lines.lineCount == 0;
    if (lines.tooManyLines)
        file.problems.push_back({lines.lineCount + 1, QString(), QString::fromLatin1(sdifproblem::TooManyLines)});
    // The first line must be an A0; a blank or unknown first line fails the check.
    file.startsWithA0 = !lines.records.empty() && lines.records.front().line == 1 && lines.records.front().is("A0");
    BlockReader reader(file);
    for (const SdifRecord& r : lines.records) {
        if (r.line == 1)
            continue;
        reader.add(r);
    }
    reader.finish();
    // The problems of the line pass stand before those of the block pass, so they need merging by
    // line. The stable sort keeps the order found for problems of one line.
    std::stable_sort(file.problems.begin(), file.problems.end(),
                     [](const SdifProblem& a, const SdifProblem& b) { return a.line < b.line; });
    return file;
}
