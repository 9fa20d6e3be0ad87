#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/testmeet.h"
#include "sync/replytable.h"
#include "sync/synctext.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace
{

class SyncTextTest : public ::testing::Test
{
protected:
    void SetUp() override { m_format = meetState().DateFormat; }
    void TearDown() override { meetState().DateFormat = m_format; }

private:
    QString m_format;
};

TEST_F(SyncTextTest, FormatArgsFillsEveryPlaceholderInOnePass)
{
    struct Case {
        const char* templ;
        QStringList values;
        const char* result;
    };
    const Case cases[] = {
        {"{0}-{1}-{0}", {"a", "b"}, "a-b-a"},
        // A value holding a placeholder is never filled again.
        {"<x {0} {1} {2} {3}>", {"email=\"a{1}@x\"", "password=\"p&quot;{3}\"", "c", "d"},
         "<x email=\"a{1}@x\" password=\"p&quot;{3}\" c d>"},
        {"{2} {10}", {"a", "b"}, "{2} {10}"}, // no value: left as written
        {"{x} {} {0", {"a"}, "{x} {} {0"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatArgs(QString::fromLatin1(c.templ), c.values), QString::fromLatin1(c.result)) << c.templ;
}

TEST_F(SyncTextTest, XmlAttrEscapesEverythingThatCouldSpoilTheDocument)
{
    struct Case {
        QString value;
        bool forced;
        const char* result;
    };
    const Case cases[] = {
        {"Fish & Chips", false, "a=\"Fish &amp; Chips\""},
        {"&amp;", false, "a=\"&amp;amp;\""},
        {"O'Neil \"Jr\"", false, "a=\"O&apos;Neil &quot;Jr&quot;\""},
        {"A<B>C", false, "a=\"A&lt;B&gt;C\""},
        {QStringLiteral("x\ty\rz\n"), false, "a=\"x&#9;y&#13;z&#10;\""},
        {QStringLiteral("b\x01""e\x1f"), false, "a=\"be\""},
        {"", false, ""},
        {"", true, "a=\"\""},
        {QStringLiteral("\x02"), false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlAttr(QStringLiteral("a"), c.value, c.forced), QString::fromLatin1(c.result))
            << c.value.toStdString();

    // One athlete "A<B" in an element still makes a well-formed document.
    const QString doc = QStringLiteral("<Swimmer ") + XmlAttr(QStringLiteral("first"), QStringLiteral("A<B\x01"), true) +
                        QStringLiteral("/>");
    EXPECT_FALSE(parseSyncReply(doc.toUtf8()).isNull());
    EXPECT_EQ(parseSyncReply(doc.toUtf8()).documentElement().attribute(QStringLiteral("first")),
              QStringLiteral("A<B"));
}

TEST_F(SyncTextTest, IsoDateReadsDayAndMonthInTheMeetsOrder)
{
    struct Case {
        const char* format;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"mm/dd/yyyy", "3/5/2010", "2010-03-05"},
        {"mm/dd/yyyy", "03/05/10", "2010-03-05"},
        {"mm/dd/yyyy", "12/31/2011", "2011-12-31"},
        {"mm/dd/yyyy", "12/31/98", "1998-12-31"},
        {"mm/dd/yyyy", "13/45/10", "2010-13-45"},    // no date: the characters keep their places
        {"mm/dd/yyyy", "13/45/2010", "2010-13-45"},
        {"mm/dd/yyyy", "1/45/10", "2010-01-45"},
        {"mm/dd/yyyy", "1/45/1998", "2098-01-45"},
        {"mm/dd/yyyy", "", ""},
        {"mm/dd/yyyy", "tomorrow", ""},
        {"mm/dd/yyyy", "5/2010", ""},
        {"dd/mm/yyyy", "05/03/2016", "2016-03-05"}, // day first: 5 March
        {"dd/mm/yyyy", "5/3/16", "2016-03-05"},
        {"dd/mm/yyyy", "31/12/2011", "2011-12-31"},
        {"dd/mm/yyyy", "45/13/10", "2010-13-45"},
        {"dd/mm/yyyy", "45/1/10", "2010-01-45"},
        {"mm/dd/yyyy", "2005-03-09", "2005-03-09"},
    };
    for (const Case& c : cases) {
        meetState().DateFormat = QString::fromLatin1(c.format);
        EXPECT_EQ(IsoDate(QString::fromLatin1(c.typed)), QString::fromLatin1(c.result)) << c.format << " " << c.typed;
    }
}

TEST_F(SyncTextTest, ReplyLookups)
{
    const QDomDocument doc = parseSyncReply(
        "<Corvalen success=\"1\"><error message=\"first\"/><x><error message=\"second &amp; last\"/></x>"
        "<error/><Team dbid=\"12\"/><Team dbid=\"13\" name=\"B\"/></Corvalen>");
    ASSERT_FALSE(doc.isNull());
    EXPECT_EQ(GetErrors(doc), QStringLiteral("first\r\nsecond & last\r\n\r\n"));
    EXPECT_EQ(TagCount(doc, QStringLiteral("Team")), 2);
    EXPECT_EQ(TagCount(doc, QStringLiteral("team")), 0); // names are exact
    EXPECT_EQ(GetTagAttr(doc, QStringLiteral("Team"), 1, QStringLiteral("dbid")), QStringLiteral("13"));
    EXPECT_EQ(GetTagAttr(doc, QStringLiteral("Team"), 0, QStringLiteral("name")), QString());
    EXPECT_EQ(GetTagAttr(doc, QStringLiteral("Team"), 2, QStringLiteral("dbid")), QString()); // past the end
    EXPECT_EQ(GetTagAttr(doc, QStringLiteral("Swimmer"), 0, QStringLiteral("dbid")), QString());
    EXPECT_EQ(NodeAttr(QDomNode(), QStringLiteral("dbid")), QString());
    EXPECT_EQ(GetErrors(QDomDocument()), QString());
    EXPECT_EQ(TagCount(QDomDocument(), QStringLiteral("Team")), 0);
}

// Elements nested `depth` deep.
QByteArray nested(int depth)
{
    return QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth);
}

// A reply with a document type and an entity, in UTF-16: its declaration is no run of single bytes.
QByteArray utf16DoctypeReply()
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE Corvalen [<!ENTITY x "
                                        "\"INJECTED\">]><Corvalen success=\"1\"><error message=\"&x;\"/></Corvalen>");
    return QByteArray("\xff\xfe", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

TEST_F(SyncTextTest, AReplyThatIsNotPlainXmlIsAnEmptyDocument)
{
    const QByteArray refused[] = {
        "<Corvalen success=\"1\"",
        "",
        "<!DOCTYPE Corvalen [<!ENTITY x \"yyyy\">]><Corvalen success=\"&x;\"/>",
        "<!DOCTYPE Corvalen SYSTEM \"file:///etc/passwd\"><Corvalen/>",
        "not xml at all",
        utf16DoctypeReply(),
        nested(ReplyTable::MaxDepth + 1),
    };
    for (const QByteArray& text : refused)
        EXPECT_TRUE(parseSyncReply(text).documentElement().isNull()) << text.left(80).toStdString();
    EXPECT_FALSE(parseSyncReply(nested(ReplyTable::MaxDepth)).documentElement().isNull());
}

TEST_F(SyncTextTest, TheReplyTableReadsWhatTheDocumentReads)
{
    const QByteArray text =
        "<?xml version=\"1.0\"?>\n<Corvalen success=\"1\"><error message=\"first\"/><x><error message=\"second "
        "&amp; last&#65;\"/></x>\n<error/><Team dbid=\"12\"/><Team dbid=\"13\" name=\"B &lt;C&gt;\"/></Corvalen>";
    const QDomDocument doc = parseSyncReply(text);
    const ReplyTable table = ReplyTable::parse(text);
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(table.errors(), GetErrors(doc));
    EXPECT_EQ(table.errors(), QStringLiteral("first\r\nsecond & lastA\r\n\r\n"));
    struct Lookup {
        const char* tag;
        int index;
        const char* attribute;
    };
    const Lookup lookups[] = {{"Team", 0, "dbid"},   {"Team", 1, "dbid"},   {"Team", 1, "name"},
                              {"Team", 0, "name"},   {"Team", 2, "dbid"},   {"Team", -1, "dbid"},
                              {"team", 0, "dbid"},   {"Swimmer", 0, "dbid"}, {"Corvalen", 0, "success"},
                              {"error", 1, "message"}};
    for (const Lookup& l : lookups) {
        const QString tag = QString::fromLatin1(l.tag), attribute = QString::fromLatin1(l.attribute);
        EXPECT_EQ(table.tagAttr(tag, l.index, attribute), GetTagAttr(doc, tag, l.index, attribute))
            << l.tag << " " << l.index << " " << l.attribute;
        EXPECT_EQ(table.count(tag), TagCount(doc, tag)) << l.tag;
    }
    EXPECT_EQ(table.tagAttr(u"Team", 1, u"name"), QStringLiteral("B <C>"));
    // Document order and depth.
    EXPECT_EQ(table.elements(u"error"), (QList<int>{1, 3, 4}));
    EXPECT_EQ(table.tagName(2), QStringLiteral("x"));
    EXPECT_EQ(table.depth(0), 0);
    EXPECT_EQ(table.depth(3), 2);
    EXPECT_EQ(table.depth(5), 1);
    EXPECT_EQ(table.attribute(99, u"dbid"), QString());
    // Children: the direct child elements, in document order.
    EXPECT_EQ(table.children(0), (QList<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(table.children(2), (QList<int>{3}));
    EXPECT_TRUE(table.children(3).isEmpty());
    EXPECT_TRUE(table.children(99).isEmpty());
    const QList<ReplyElement> teams = table.named(u"Team");
    ASSERT_EQ(teams.size(), 2);
    EXPECT_EQ(teams[1].attribute(u"name"), QStringLiteral("B <C>"));
    EXPECT_EQ(teams[1].tagName(), QStringLiteral("Team"));
    EXPECT_EQ(table.element(0).children().size(), 5);
}

TEST_F(SyncTextTest, AReplyThatIsNotPlainXmlIsAnEmptyTable)
{
    const QByteArray refused[] = {
        "<Corvalen success=\"1\"",
        "",
        "<!DOCTYPE Corvalen [<!ENTITY x \"yyyy\">]><Corvalen success=\"&x;\"/>",
        "<!DOCTYPE Corvalen SYSTEM \"file:///etc/passwd\"><Corvalen/>",
        "<Corvalen success=\"&x;\"/>",
        "<Corvalen>&x;</Corvalen>",
        "<Corvalen><a></b></Corvalen>",
        "<Corvalen/><Corvalen/>",
        "not xml at all",
        // The document type is refused as the reader reports it, in any encoding.
        utf16DoctypeReply(),
        // Nesting deeper than any reply is refused before it is read further.
        nested(ReplyTable::MaxDepth + 1),
        nested(40000),
    };
    for (const QByteArray& text : refused) {
        const ReplyTable table = ReplyTable::parse(text);
        EXPECT_TRUE(table.isEmpty()) << text.left(80).toStdString();
        EXPECT_TRUE(table.refused()) << text.left(80).toStdString();
    }
    EXPECT_EQ(ReplyTable::parse(nested(ReplyTable::MaxDepth)).size(), ReplyTable::MaxDepth);
    EXPECT_FALSE(ReplyTable::parse(nested(ReplyTable::MaxDepth)).refused());
    // A table that was never read is empty, not refused.
    EXPECT_FALSE(ReplyTable().refused());
    // A comment or a text that names a document type is no document type.
    const ReplyTable named = ReplyTable::parse("<Corvalen success=\"1\"><!-- <!DOCTYPE x> --><error message=\"&lt;"
                                               "!DOCTYPE\"/></Corvalen>");
    EXPECT_FALSE(named.refused());
    EXPECT_EQ(named.errors(), QStringLiteral("<!DOCTYPE\r\n"));
}

// One element with `count` attributes a0="0" a1="1" ..., between `before` and `after`.
QByteArray wideElement(int count, const QByteArray& before = "<Corvalen success=\"1\">",
                       const QByteArray& after = "</Corvalen>")
{
    QByteArray text = before + "<Team";
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return text + "/>" + after;
}

// Declared UTF-7, with every "=" and '"' written in its encoded form (the text holds no "+"); `eq`
// stands between "encoding" and the name in the declaration.
QByteArray asUtf7(const QByteArray& ascii, const QByteArray& eq = "=")
{
    return "<?xml version=\"1.0\" encoding" + eq + "\"UTF-7\"?>" +
           QByteArray(ascii).replace("=", "+AD0-").replace("\"", "+ACI-");
}

// Declared in the EBCDIC code page 037, where "=" is the byte 0x7E and '"' 0x7F: the declaration in
// ASCII as the reader reads it first, the document after it in that code page.
QByteArray asIbm037(const QByteArray& ascii, const QByteArray& eq = "=")
{
    QStringEncoder encode("IBM037");
    return "<?xml version=\"1.0\" encoding" + eq + "\"IBM037\"?>" + QByteArray(encode(QString::fromLatin1(ascii)));
}

QByteArray asUtf16(const QByteArray& latin1)
{
    const QString text = QString::fromLatin1(latin1);
    return QByteArray("\xff\xfe", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

TEST_F(SyncTextTest, AnElementWithMoreAttributesThanTheBoundIsRefusedUnread)
{
    const int bound = ReplyTable::MaxAttributes;
    // Each is well-formed, with attributes of distinct names: only the bound refuses them.
    const QByteArray refused[] = {
        wideElement(100000),
        wideElement(bound + 1),
        asUtf16(wideElement(100000)),
        asUtf16(wideElement(bound + 1)),
        // Deeper down, after a comment, a text and a value that hold quotes of either kind.
        wideElement(bound + 1, "<Corvalen success=\"1\"><!-- \" --><x y='\"'>don't \"<z/></x>",
                    "</Corvalen>"),
        // Single quotes, and blanks around the "=".
        QByteArray(wideElement(bound + 1)).replace('"', '\'').replace("=", " = "),
        // Declared UTF-7, where "=" and '"' may be written "+AD0-" and "+ACI-": no byte "=" at all.
        asUtf7(wideElement(bound + 1)),
        asUtf7(wideElement(100000)),
        // Any of XML's blanks around the declaration's "=", line ends among them.
        asUtf7(wideElement(bound + 1), "\n="),
        asUtf7(wideElement(bound + 1), "=\n"),
        asUtf7(wideElement(bound + 1), "\r="),
        asUtf7(wideElement(bound + 1), "=\r"),
        asUtf7(wideElement(bound + 1), "\r\n="),
        asUtf7(wideElement(bound + 1), "=\r\n"),
        asUtf7(wideElement(bound + 1), " \t\r\n=\r\n\t "),
        asIbm037(wideElement(bound + 1)),
        asIbm037(wideElement(bound + 1), "\n=\n"),
        // An encoding the reader does not know.
        "<?xml version=\"1.0\" encoding=\"X-NONE-SUCH\"?>" + wideElement(1),
        // A declaration naming an encoding this scan cannot read.
        "<?xml version=\"1.0\" encoding\f=\"UTF-7\"?>" + wideElement(1),
        "<?xml version=\"1.0\" encoding=UTF-7?>" + wideElement(1),
        "<?xml version=\"1.0\" encoding=\"UTF-7?>" + wideElement(1),
        "<?xml version=\"1.0\" encoding=\" UTF-7\"?>" + wideElement(1),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-7\"?>" + wideElement(1),
    };
    for (const QByteArray& text : refused) {
        SCOPED_TRACE(text.left(60).toStdString());
        const ReplyTable table = ReplyTable::parse(text);
        EXPECT_TRUE(table.refused());
        EXPECT_TRUE(table.isEmpty());
        EXPECT_TRUE(parseSyncReply(text).documentElement().isNull());
    }

    // At the bound the element is read whole, also in UTF-16, in declared UTF-7 and in a declared
    // single-byte encoding.
    for (const QByteArray& text :
         {wideElement(bound), asUtf16(wideElement(bound)), asUtf7(wideElement(bound)),
          asUtf7(wideElement(bound), "\n="), asUtf7(wideElement(bound), "\r\n=\r\n"), asIbm037(wideElement(bound)),
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + wideElement(bound),
          "<?xml version=\"1.0\"\r\nencoding\r\n=\r\n'UTF-8'?>\r\n" + wideElement(bound)}) {
        const ReplyTable table = ReplyTable::parse(text);
        ASSERT_FALSE(table.refused());
        EXPECT_EQ(table.tagAttr(u"Team", 0, u"a0"), QStringLiteral("0"));
        EXPECT_EQ(table.tagAttr(u"Team", 0, QString(QStringLiteral("a%1").arg(bound - 1))),
                  QString::number(bound - 1));
        EXPECT_EQ(GetTagAttr(parseSyncReply(text), QStringLiteral("Team"), 0, QStringLiteral("a0")),
                  QStringLiteral("0"));
    }

    // Values holding "=", ">" and the other quote are no attributes; nor is markup in a comment or in
    // character data; a 1 MB value of "=" is one attribute.
    QByteArray manyInValues = "<Corvalen success=\"1\"><Team";
    for (int i = 0; i < bound; ++i)
        manyInValues += " a" + QByteArray::number(i) + "='x=\"1\" y=>'";
    manyInValues += "/><!-- " + wideElement(bound + 1, "", "") + " --><![CDATA[" +
                    wideElement(bound + 1, "", "") + "]]></Corvalen>";
    const QByteArray longValue(1 << 20, '=');
    const QByteArray bigValue =
        "<Corvalen success=\"1\"><Team name=\"" + longValue + "\" alias='" + longValue + "'/></Corvalen>";
    const ReplyTable inValues = ReplyTable::parse(manyInValues);
    ASSERT_FALSE(inValues.refused());
    EXPECT_EQ(inValues.tagAttr(u"Team", 0, u"a7"), QStringLiteral("x=\"1\" y=>"));
    const ReplyTable big = ReplyTable::parse(bigValue);
    ASSERT_FALSE(big.refused());
    EXPECT_EQ(big.tagAttr(u"Team", 0, u"name"), QString::fromLatin1(longValue));
    EXPECT_EQ(big.tagAttr(u"Team", 0, u"alias").size(), longValue.size());
    EXPECT_FALSE(parseSyncReply(bigValue).documentElement().isNull());
}

TEST(SyncNumbers, PlainNumberHasNoGroupingOrExponent)
{
    EXPECT_EQ(plainNumber(0), QStringLiteral("0"));
    EXPECT_EQ(plainNumber(45123.5), QStringLiteral("45123.5"));
    EXPECT_EQ(plainNumber(1234567890123.25), QStringLiteral("1234567890123.25"));
    EXPECT_EQ(plainNumber(0.0001), QStringLiteral("0.0001"));
}

class LastSyncTest : public MeetTest
{
};

TEST_F(LastSyncTest, TheMeetsStampOrZero)
{
    Database& db = *meetState().MeetDatabase;
    db.execute(QStringLiteral("INSERT INTO meet (namee) VALUES ('Harbor Invitational')"));
    EXPECT_EQ(GetLastSync(), 0.0);
    db.execute(QStringLiteral("UPDATE meet SET lastSync = 45123.75"));
    EXPECT_EQ(GetLastSync(), 45123.75);
    db.execute(QStringLiteral("DELETE FROM meet"));
    EXPECT_EQ(GetLastSync(), 0.0);
}

} // namespace
