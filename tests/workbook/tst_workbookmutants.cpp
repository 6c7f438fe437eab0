#include "core/StorageError.h"
#include "import/WorkbookReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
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
        rusage usage{};
        QCOMPARE(getrusage(RUSAGE_SELF, &usage), 0);
        const long peakMegabytes = usage.ru_maxrss / 1024;
        QVERIFY2(peakMegabytes < 200, qPrintable(QString::number(peakMegabytes)));
    }
};

QTEST_GUILESS_MAIN(WorkbookMutantsTest)
#include "tst_workbookmutants.moc"
