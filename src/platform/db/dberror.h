#pragma once

#include <QString>

#include <stdexcept>

// Every failure of the database layer is thrown as a DbError; no function of the layer reports a
// failure through a return value. Callers that run a step "with errors ignored" catch DbError
// around that step. kind() tells the refusals that callers act on (a Text value too wide, a
// zero-length string, a missing table) from engine failures, which carry SQLite's codes.
enum class DbErrc {
    Engine,       // SQLite refused: see sqliteCode()/extendedCode(), message() has its text
    FileNotFound, // open of a file that does not exist (open never creates one)
    FileExists,   // create of a file that exists already
    NotOpen,      // the handle is closed
    TableNotFound,
    TableExists,
    FieldNotFound, // no field of that name (also: a name that a join holds twice, unqualified)
    FieldExists,
    IndexNotFound,
    IndexExists,
    FieldTooSmall,    // a Text value longer than the field's width
    ZeroLengthString, // "" in a field that refuses the empty string
    NumericOverflow,  // outside the range of Byte, Integer or Long
    TypeMismatch,     // a value that the field's type cannot hold
    NoCurrentRecord,  // field access or Edit/Delete at BOF, EOF or on a deleted row
    NotInEditMode,    // setField/update without addNew or edit
    NotUpdatable,     // a field or recordset that maps to no single base-table row
    InvalidArgument,  // a bad name, definition or bookmark passed by the caller
    CompactFailed,    // the compacted copy was not made or did not check; the original is intact
};

class DbError : public std::runtime_error
{
public:
    DbError(DbErrc kind, const QString& message, int sqliteCode = 0, int extendedCode = 0);

    DbErrc kind() const { return m_kind; }
    QString message() const { return m_message; }
    // The message without the statement the engine refused (" [SQL]" at its end), for the director;
    // message() keeps it for the log.
    QString reason() const;
    // SQLite's primary and extended result codes for DbErrc::Engine (0 otherwise).
    int sqliteCode() const { return m_sqliteCode; }
    int extendedCode() const { return m_extendedCode; }
    // The file was locked by another connection past the busy time-out.
    bool isBusy() const;
    // A CHECK, NOT NULL or UNIQUE constraint refused a write made through SQL.
    bool isConstraint() const;
    // The file (or its folder, where the journal goes) may not be written by this computer.
    bool isReadOnly() const;
    // The disk is full.
    bool isDiskFull() const;
    // The file is damaged, or is not a database at all.
    bool isDamaged() const;
    // The statement itself was refused by the engine: it names a table or column the file lacks, or
    // it is no valid SQL (the file itself is readable).
    bool isStatementError() const;

private:
    DbErrc m_kind;
    QString m_message;
    int m_sqliteCode;
    int m_extendedCode;
};
