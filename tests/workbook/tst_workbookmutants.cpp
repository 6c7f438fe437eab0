#include "core/StorageError.h"
#include "import/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/resource.h>

#include "Packages.h"
#include "TestHelpers.h"

namespace {

constexpr int kMutantsPerFixture = 40;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype randomIndex(QRandomGenerator& random, qsizetype size) {
    return size <= 0 ? 0 : qsizetype(random.bounded(quint64(size)));
}

QByteArray flipBytes(QByteArray bytes, QRandomGenerator& random) {
    const int flips = 1 + int(random.bounded(8));
    for (int i = 0; i < flips && !bytes.isEmpty(); ++i)
        bytes[randomIndex(random, bytes.size())] ^= char(1 + random.bounded(255));
    return bytes;
}

// One number of a part set to a value past what any sheet holds: a row count,
// a repeat, an index, a cell address.
QByteArray hugeNumber(QByteArray part, QRandomGenerator& random) {
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const QString text = QString::fromUtf8(part);
    QList<QRegularExpressionMatch> matches;
    for (const QRegularExpressionMatch& match : number.globalMatch(text))
        matches.append(match);
    if (matches.isEmpty())
        return part;
    static const QStringList huge{QStringLiteral("1000000000"), QStringLiteral("4294967296"),
                                  QStringLiteral("99999999999999999999"), QStringLiteral("0")};
    const QRegularExpressionMatch& chosen = matches[randomIndex(random, matches.size())];
    return (text.left(chosen.capturedStart()) + huge[randomIndex(random, huge.size())] +
            text.mid(chosen.capturedEnd()))
        .toUtf8();
}

// A part cut short or with stray markup: the XML no longer closes.
QByteArray brokenXml(QByteArray part, QRandomGenerator& random) {
    const qsizetype at = randomIndex(random, part.size());
    if (random.bounded(2))
        return part.remove(at, 1 + randomIndex(random, 64));
    return part.insert(at, "<");
}

// A damaged copy: flipped bytes, a truncation, or for a package one part with a
// huge number or broken XML, packed again.
QByteArray mutant(const QByteArray& original, int kind, QRandomGenerator& random) {
    QList<PackagePart> parts = packageParts(original);
    if (kind == 0 || (parts.isEmpty() && kind >= 2))
        return flipBytes(original, random);
    if (kind == 1)
        return original.left(randomIndex(random, original.size()));
    QByteArray& part = parts[randomIndex(random, parts.size())].second;
    part = kind == 2 ? hugeNumber(part, random) : brokenXml(part, random);
    return zipPackage(parts);
}

// The damages aimed at one fault each.
enum class Damage {
    LoneSurrogates, // escaped surrogates without partners around a text
    NoSheets,       // every sheet removed from the workbook
    StreamPastEnd,  // the Workbook stream of a compound file starts past its sectors
    ManyCells,      // rows of cells repeated until they fill more memory than there is
    ManyParts,      // 70,000 empty parts added to a package
    CountedBlanks,  // 900,000 counted blanks in every cell text
};

// The part of a package with its text changed; fails the test when the change
// finds nothing to change.
QByteArray withPart(const QByteArray& package, const QString& name,
                    const std::function<QString(QString)>& change) {
    QList<PackagePart> parts = packageParts(package);
    for (PackagePart& part : parts) {
        if (part.first != name)
            continue;
        const QString changed = change(QString::fromUtf8(part.second));
        if (changed == QString::fromUtf8(part.second))
            qFatal("nothing changed in %s", qPrintable(name));
        part.second = changed.toUtf8();
    }
    return zipPackage(parts);
}

QString replaced(QString text, const QString& pattern, const QString& replacement) {
    return text.replace(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption),
                        replacement);
}

// 900 rows of 30 numbers, each repeated 1,000 times: 27 million cells from a few
// kilobytes.
QString repeatedRows() {
    QString cells;
    for (int column = 0; column < 30; ++column)
        cells += QStringLiteral("<table:table-cell office:value-type=\"float\" "
                                "office:value=\"%1\"><text:p>%1</text:p></table:table-cell>")
                     .arg(column);
    QString rows;
    for (int row = 0; row < 900; ++row)
        rows += QStringLiteral("<table:table-row table:number-rows-repeated=\"1000\">") + cells +
                QStringLiteral("</table:table-row>");
    return rows;
}

QByteArray damaged(const QByteArray& original, Damage damage) {
    switch (damage) {
    case Damage::LoneSurrogates:
        return withPart(original, QStringLiteral("xl/worksheets/sheet1.xml"), [](QString xml) {
            return replaced(
                xml, QStringLiteral("<c r=\"A2\".*?</c>"),
                QStringLiteral("<c r=\"A2\" t=\"str\"><v>_xDC00_&#21335;&#20140;_xD800_</v></c>"));
        });
    case Damage::NoSheets:
        return withPart(original, QStringLiteral("xl/workbook.xml"), [](QString xml) {
            return replaced(xml, QStringLiteral("<sheets>.*</sheets>"),
                            QStringLiteral("<sheets/>"));
        });
    case Damage::StreamPastEnd: {
        // The start sector of the directory entry named Workbook.
        QByteArray bytes = original;
        const qsizetype entry = bytes.indexOf(QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
        if (entry < 0)
            qFatal("no Workbook entry");
        bytes.replace(entry + 0x74, 4, QByteArray("\xF0\xFF\xFF\x00", 4));
        return bytes;
    }
    case Damage::ManyCells:
        // After the header row of the first sheet.
        return withPart(original, QStringLiteral("content.xml"), [](QString xml) {
            const QString rowEnd = QStringLiteral("</table:table-row>");
            return xml.insert(xml.indexOf(rowEnd) + rowEnd.size(), repeatedRows());
        });
    case Damage::ManyParts: {
        QList<PackagePart> parts = packageParts(original);
        for (int part = 0; part < 70000; ++part)
            parts.append({QStringLiteral("extra/%1").arg(part), {}});
        return zipPackage(parts);
    }
    case Damage::CountedBlanks:
        return withPart(original, QStringLiteral("content.xml"), [](QString xml) {
            return xml.replace(QStringLiteral("<text:p>"),
                               QStringLiteral("<text:p><text:s text:c=\"900000\"/>"));
        });
    }
    return original;
}

long peakMegabytes() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss / 1024 : -1;
}

} // namespace

class WorkbookMutantsTest : public QObject {
    Q_OBJECT

private slots:
    void everyMutantIsReadOrRefused_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"prices.xls", "empty-text.xls", "tricky.xls", "prices.xlsx", "formulas.xlsx",
              "tricky.xlsx", "prices.ods", "tricky.ods", "prices-gbk.csv"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    // Every damaged copy ends in sheets or in a refusal naming the file; nothing
    // else escapes the reader and nothing crashes.
    void everyMutantIsReadOrRefused() {
        QFETCH(QString, file);
        const QByteArray original = fileBytes(fixture(file));
        QVERIFY(!original.isEmpty());
        QRandomGenerator random(quint32(qHash(file)));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mutant"));
        for (int i = 0; i < kMutantsPerFixture; ++i) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(mutant(original, i % 4, random));
            out.close();
            try {
                for (const SheetData& sheet : readWorkbook(path))
                    QVERIFY(sheet.refusal.isEmpty() ||
                            sheet.refusal.startsWith(QStringLiteral("无法读取文件“mutant”：")));
            } catch (const StorageError& error) {
                QVERIFY2(error.message().startsWith(QStringLiteral("无法读取文件“mutant”：")),
                         qPrintable(error.message()));
            }
        }
    }

    // Workbooks that declare far more than they hold are read or refused without
    // the memory their declarations would take.
    void hostileWorkbooksStayWithinMemory_data() {
        QTest::addColumn<QString>("file");
        for (const char* file : {"far-cell.xlsx", "xfd-rows.xlsx", "huge-repeat.ods",
                                 "huge-dimensions.xls", "bad-zip-sizes.xlsx", "wide.xlsx"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void hostileWorkbooksStayWithinMemory() {
        QFETCH(QString, file);
        try {
            readWorkbook(fixture(file));
        } catch (const StorageError&) {
        }
        const long peak = peakMegabytes();
        QVERIFY2(peak >= 0 && peak < 200, qPrintable(QString::number(peak)));
    }

    // Damages aimed at single faults: each copy is read, or refused with the reason
    // meant for it, both in the program and on its command line, where nothing but
    // the program's own line reaches stderr; and no copy takes 1 GB.
    void aimedDamageIsReadOrRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("namesRefused");
        QTest::newRow("lone surrogates")
            << "prices.xlsx" << Damage::LoneSurrogates << QString() << false;
        QTest::newRow("no sheets")
            << "prices.xlsx" << Damage::NoSheets << QStringLiteral("工作簿中没有工作表") << true;
        QTest::newRow("stream past the end")
            << "tricky.xls" << Damage::StreamPastEnd << QStringLiteral("文件已损坏") << true;
        QTest::newRow("27 million cells")
            << "prices.ods" << Damage::ManyCells << QStringLiteral("文件的内容太多") << false;
        QTest::newRow("70,000 parts") << "prices.xlsx" << Damage::ManyParts
                                      << QStringLiteral("压缩包有 70010 个部件") << true;
        QTest::newRow("counted blanks")
            << "prices.ods" << Damage::CountedBlanks
            << QStringLiteral("有单元格的文字超过了 32767 个字符") << false;
    }
    void aimedDamageIsReadOrRefused() {
        QFETCH(QString, file);
        QFETCH(Damage, damage);
        QFETCH(QString, reason);
        QFETCH(bool, namesRefused);
        QTemporaryDir dir;
        const QString name = QStringLiteral("mutant.") + QFileInfo(file).suffix();
        const QString path = dir.filePath(name);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(damaged(fileBytes(fixture(file)), damage));
        out.close();

        const QString refusal = QStringLiteral("kuaidi: 无法读取文件“%1”：").arg(name);
        try {
            const QString region = readWorkbook(path).first().rows.first().first();
            QVERIFY2(reason.isEmpty(), "not refused");
            // Every character can be written as UTF-8 and read back.
            QCOMPARE(QString::fromUtf8(region.toUtf8()), region);
            QCOMPARE(region, QChar(QChar::ReplacementCharacter) + QStringLiteral("南京") +
                                 QChar(QChar::ReplacementCharacter));
        } catch (const StorageError& error) {
            QVERIFY2(!reason.isEmpty() && error.message().contains(reason),
                     qPrintable(error.message()));
        }
        const long peak = peakMegabytes();
        QVERIFY2(peak >= 0 && peak < 1024, qPrintable(QString::number(peak)));

        const CommandResult names = runKuaidi({QStringLiteral("sheets"), path});
        QVERIFY(names.exitedNormally);
        QCOMPARE(names.exitCode, namesRefused ? 1 : 0);
        const CommandResult import = runKuaidi(
            {QStringLiteral("--db"), dir.filePath(QStringLiteral("kuaidishuju.mdb")),
             QStringLiteral("import"), path, QStringLiteral("--name"), QStringLiteral("测试快递")});
        QVERIFY(import.exitedNormally);
        QCOMPARE(import.exitCode, reason.isEmpty() ? 0 : 1);
        for (const CommandResult& result : {names, import}) {
            if (result.exitCode == 0)
                continue;
            QVERIFY2(result.err.startsWith(refusal) && result.err.contains(reason) &&
                         result.err.count(u'\n') == 1 && result.err.endsWith(u'\n'),
                     qPrintable(result.err));
        }
    }
};

QTEST_GUILESS_MAIN(WorkbookMutantsTest)
#include "tst_workbookmutants.moc"
