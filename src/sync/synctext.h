#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

// The text and XML helpers of the web sync. They keep no state.

// Fills the placeholders "{0}", "{1}" ... of the template with the values, in one pass over the
// template: a value is never scanned again, so a value holding "{3}" stays as it is. A placeholder
// without a value stays as written.
QString FormatArgs(const QString& templ, const QStringList& values);

// The text between double quotes, nothing escaped.
QString Quoted(const QString& text);

// One attribute: name="value". The value is escaped ("&" "&amp;", '"' "&quot;", "'" "&apos;", "<"
// "&lt;", ">" "&gt;", tab, CR and LF as numeric references; other control characters dropped). An
// empty value gives empty text unless forced.
QString XmlAttr(const QString& name, const QString& value, bool forced);

// A typed date as year-month-day for the service, read in the meet's DateFormat (day first when it
// is "dd/mm/yyyy"). Texts that are no date keep their characters in place (13/45/10 -> 2010-13-45);
// a text without two "/" gives empty text.
QString IsoDate(const QString& typed);
// A stored birth date as "yyyy-mm-dd": as IsoDate, but a two-digit year is a birth year, never later
// than this year.
QString IsoBirthDate(const QString& stored);

// The reply as a document, for the older client: empty when the reply reader (ReplyTable) refuses it
// (not well-formed, a document type, nested too deep, an element of too many attributes).
QDomDocument parseSyncReply(const QByteArray& text);

// Lookups on a reply (elements at any depth, document order).
int TagCount(const QDomDocument& doc, const QString& tag);
QString GetTagAttr(const QDomDocument& doc, const QString& tag, int index, const QString& attribute);
QString GetErrors(const QDomDocument& doc); // each error's message followed by CR LF
QString NodeAttr(const QDomNode& node, const QString& attribute);

// The meet's last-download stamp (meet.lastSync), 0 when there is none or it cannot be read.
double GetLastSync();

// A double as plain decimal text without grouping or exponent (0 for 0, 45123.5 for 45123.5).
QString plainNumber(double value);
