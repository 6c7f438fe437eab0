// `kuaidi sheets` on price lists of 50,000 rows in each workbook format, against
// `kuaidi --version`, the program's start alone: listing the sheet names must take
// no more than 1.5 times as long. The two run in turns, round by round, so that the
// machine's load weighs on both alike; the medians of the rounds are compared.
// Beside them, the names read in this process, without a process start, and for
// the .ods the floor of any reader that finds every table's name: inflating its
// content part, whose tables follow one another to the part's end (without the
// CRC check, as the names are read).

#include "BenchWorkbooks.h"
#include "import/WorkbookReader.h"
#include "workbook/WorkbookFormats.h"
#include "workbook/ZipPackage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 50000;
constexpr int kRounds = 15;
constexpr double kTarget = 1.5;

// A .csv price list of as many rows, written here: the price-list script writes
// workbooks.
QString csvPriceList() {
    return benchworkbooks::kept(
        QStringLiteral("prices-%1.csv").arg(kRows), [](const QString& path) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("地区,首重价格,续重价格,到达时间\n");
            for (int row = 0; row < kRows; ++row)
                file.write(QStringLiteral("上海%1,6,1,1\n").arg(row).toUtf8());
            return true;
        });
}

// Seconds one run of the program takes, or -1 when it failed.
double runSeconds(const QStringList& arguments) {
    QProcess kuaidi;
    QElapsedTimer timer;
    timer.start();
    kuaidi.start(QStringLiteral(KUAIDI_BINARY), arguments);
    if (!kuaidi.waitForFinished(60000) || kuaidi.exitStatus() != QProcess::NormalExit ||
        kuaidi.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// Seconds to inflate the content part of an .ods held in memory, or -1.
double inflateSeconds(const QByteArray& ods) {
    QElapsedTimer timer;
    timer.start();
    try {
        const workbook::ZipPackage package(ods);
        const std::unique_ptr<QIODevice> content =
            package.openUnchecked(QStringLiteral("content.xml"));
        char buffer[256 * 1024];
        while (workbook::readPart(*content, buffer, sizeof buffer) > 0) {
        }
    } catch (const workbook::ReadFailure&) {
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList files;
    for (const QString& format :
         {QStringLiteral("ods"), QStringLiteral("xlsx"), QStringLiteral("xls")})
        files << benchworkbooks::priceList(format, kRows);
    files << csvPriceList();
    if (files.contains(QString())) {
        std::fprintf(stderr, "a price list could not be written\n");
        return 1;
    }

    QFile odsFile(files.first());
    const QByteArray ods = odsFile.open(QIODevice::ReadOnly) ? odsFile.readAll() : QByteArray();
    QList<double> version;
    QList<double> inflate;
    QList<QList<double>> sheets(files.size());
    QList<QList<double>> inProcess(files.size());
    for (int round = 0; round < kRounds; ++round) {
        version << runSeconds({QStringLiteral("--version")});
        inflate << inflateSeconds(ods);
        for (qsizetype i = 0; i < files.size(); ++i) {
            sheets[i] << runSeconds({QStringLiteral("sheets"), files[i]});
            QElapsedTimer timer;
            timer.start();
            const QStringList names = readSheetNames(files[i]);
            inProcess[i] << double(timer.nsecsElapsed()) / 1e9;
            if (names.size() != 1)
                std::fprintf(stderr, "%s: %lld sheets\n", qPrintable(files[i]),
                             static_cast<long long>(names.size()));
        }
    }
    if (version.contains(-1)) {
        std::fprintf(stderr, "kuaidi --version failed\n");
        return 1;
    }
    const double versionMedian = median(version);
    std::printf("kuaidi --version: median %.1f ms over %d rounds\n", versionMedian * 1000, kRounds);
    int failures = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (sheets[i].contains(-1)) {
            std::fprintf(stderr, "kuaidi sheets %s failed\n", qPrintable(files[i]));
            ++failures;
            continue;
        }
        const double ratio = median(sheets[i]) / versionMedian;
        std::printf("kuaidi sheets %-22s median %6.1f ms, %.2f × --version (target ≤ %.1f)%s; "
                    "in-process %.1f ms\n",
                    qPrintable(QFileInfo(files[i]).fileName()), median(sheets[i]) * 1000, ratio,
                    kTarget, ratio <= kTarget ? "" : " ABOVE TARGET", median(inProcess[i]) * 1000);
    }
    std::printf("floor of the .ods: inflating content.xml alone, in-process %.1f ms\n",
                median(inflate) * 1000);
    return failures == 0 ? 0 : 1;
}
