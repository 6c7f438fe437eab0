/*
 * Tests workbook::odsTableNames, which reads the names of a spreadsheet's tables from an ODF
 * content part on a QIODevice. Each case is a body wrapped in a document root that declares the
 * namespaces, and is then fed to the reader through a QBuffer. The data-driven cases cover
 * escaping, comments, CDATA, nested tables, namespace prefixes and chunked reading, and compare
 * the names found in order. Cut or broken parts must throw workbook::ReadFailure rather than
 * return a partial list.
 */
#include "workbook/OdsTableNames.h"
#include "workbook/WorkbookFormats.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// An ODF content part: the namespaces on the root, then the body.
QByteArray contentPart(const QByteArray& body) {
    // The root binds the office, table and text prefixes, and binds "other" to an unrelated
    // namespace, so "other:table" is a different element from a sheet.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:other=\"urn:example:other\">"
           "<office:body><office:spreadsheet>" +
           body + "</office:spreadsheet></office:body></office:document-content>";
}

// The buffer is opened read-only before the call, so the reader starts at the first byte.
QStringList namesOf(const QByteArray& part) {
    QBuffer buffer;
    buffer.setData(part);
    buffer.open(QIODevice::ReadOnly);
    return workbook::odsTableNames(buffer);
}

// A table of the given name holding one row with one text cell.
QByteArray table(const QByteArray& name, const QByteArray& cell = "上海") {
    // The name goes into the attribute unescaped, so callers can pass entity references as they
    // are.
    return "<table:table table:name=\"" + name +
           "\"><table:table-row><table:table-cell office:value-type=\"string\"><text:p>" + cell +
           "</text:p></table:table-cell></table:table-row></table:table>";
}

} // namespace

// The names of an .ods's tables, read from their start tags while their content is
// passed over.
class TestOdsTableNames : public QObject {
    Q_OBJECT

private slots:
    void namesEveryTableInOrder_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("three tables") << table("价目表") + table("表头") + table("日期")
                                      << QStringList{u"价目表"_s, u"表头"_s, u"日期"_s};
        // Named entities and the numeric reference &#x4E2D; must both be decoded in the name.
        QTest::newRow("escaped name") << table("A&amp;B &#x4E2D; &lt;1&gt; &quot;q&quot;")
                                      << QStringList{u"A&B 中 <1> \"q\""_s};
        // A '>' inside a quoted attribute value must not end the start tag, or the name that
        // follows would be missed.
        QTest::newRow("'>' in an attribute of the start tag")
            << QByteArray("<table:table table:print-ranges=\"a>b\" table:name=\"一\">"
                          "<table:table-row/></table:table>") +
                   table("二")
            << QStringList{u"一"_s, u"二"_s};
        // A self-closed table counts as a sheet and must not swallow the table after it.
        QTest::newRow("empty table, self-closed")
            << QByteArray("<table:table table:name=\"空\"/>") + table("二")
            << QStringList{u"空"_s, u"二"_s};
        // A table in a cell is part of that cell, not a sheet.
        QTest::newRow("table nested in a cell")
            << QByteArray("<table:table table:name=\"外\"><table:table-row><table:table-cell>"
                          "<table:table table:name=\"内\"/><table:table table:name=\"内2\">"
                          "</table:table></table:table-cell></table:table-row></table:table>") +
                   table("后")
            << QStringList{u"外"_s, u"后"_s};
        // A comment and CDATA are text, so the "</table:table>" and the "假" table inside them
        // neither close "一" nor add a sheet.
        QTest::newRow("end tag in a comment and CDATA inside a table")
            << QByteArray("<table:table table:name=\"一\"><!-- </table:table> -->"
                          "<text:p><![CDATA[</table:table><table:table table:name=\"假\">]]>"
                          "</text:p></table:table>") +
                   table("二")
            << QStringList{u"一"_s, u"二"_s};
        QTest::newRow("start tag in a comment outside")
            << QByteArray("<!-- <table:table table:name=\"假\"> -->") + table("一")
            << QStringList{u"一"_s};
        // The table namespace is recognised by its URI, not by the prefix "table".
        QTest::newRow("another prefix for the table namespace")
            << QByteArray("<t:table xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                          "t:name=\"前缀\"><t:table-row/></t:table>")
            << QStringList{u"前缀"_s};
        // An unprefixed attribute has no namespace, so neither "无前缀" nor "别的" (another namespace)
        // is the name; the one table reads as an empty name.
        QTest::newRow("default namespace")
            << QByteArray("<table xmlns=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                          "name=\"无前缀\" xmlns:table=\"urn:example:other\" "
                          "table:name=\"别的\"><table-row/></table>")
            << QStringList{QString()};
        // "table" of another namespace is no sheet, and what it holds is read.
        QTest::newRow("table of another namespace")
            << QByteArray("<other:table other:name=\"不是\">") + table("里面") + "</other:table>"
            << QStringList{u"里面"_s};
        // A body with no table gives an empty list, not a failure.
        QTest::newRow("no table") << QByteArray("<text:p>空</text:p>") << QStringList();
    }
    void namesEveryTableInOrder() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        QCOMPARE(namesOf(contentPart(body)), names);
    }

    // The parts are read in chunks: a table start tag cut by a chunk's end, and
    // names after thousands of rows, are found as well.
    void namesTablesAcrossChunks() {
        // Each row is about 100 bytes, so every sheet carries about 2 MB before its end tag, and
        // start tags fall across chunk ends.
        QByteArray rows;
        for (int row = 0; row < 20000; ++row)
            rows += "<table:table-row><table:table-cell><text:p>南京" + QByteArray::number(row) +
                    "</text:p></table:table-cell></table:table-row>";
        QByteArray body;
        QStringList names;
        for (int sheet = 0; sheet < 3; ++sheet) {
            const QByteArray name = "表" + QByteArray::number(sheet);
            body += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
            names << QString::fromUtf8(name);
        }
        QCOMPARE(namesOf(contentPart(body)), names);
    }

    void refusesDamagedParts_data() {
        QTest::addColumn<QByteArray>("part");
        const QByteArray whole = contentPart(table("一") + table("二"));
        // The part ends just before the first cell's text, inside table "一".
        QTest::newRow("cut inside a table") << whole.left(whole.indexOf("上海"));
        // Cutting 10 bytes leaves the closing root tag unfinished; the names can all be found, yet
        // the part must still be refused.
        QTest::newRow("cut after the tables") << whole.left(whole.size() - 10);
        // "<office:x <>" is a broken tag placed ahead of a table that is otherwise whole.
        QTest::newRow("markup broken before a table") << contentPart("<office:x <>" + table("一"));
        QTest::newRow("empty") << QByteArray();
    }
    void refusesDamagedParts() {
        QFETCH(QByteArray, part);
        // Every damaged part must throw ReadFailure, even when some names could be read before the
        // damage.
        QVERIFY_THROWS_EXCEPTION(workbook::ReadFailure, namesOf(part));
    }
};

// The reader needs no windows, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestOdsTableNames)
#include "tst_odstablenames.moc"
