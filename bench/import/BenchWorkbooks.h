#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// The workbooks of the import benchmarks, written once into the build folder and
// kept for later runs; an empty path when one could not be written.
namespace benchworkbooks {

// A file of the build folder's bench workbooks, written by `write` when missing.
template <typename Write> QString kept(const QString& name, Write write) {
    QDir().mkpath(QStringLiteral(BENCH_WORKBOOKS_DIR));
    const QString path = QStringLiteral(BENCH_WORKBOOKS_DIR "/") + name;
    if (!QFile::exists(path) && !write(path)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

// A courier's price list of a format (xls, xlsx, ods) and size, written by the
// price-list script (LibreOffice for .xlsx and .ods).
inline QString priceList(const QString& format, int rows) {
    return kept(QStringLiteral("prices-%1.%2").arg(rows).arg(format), [&](const QString& path) {
        return QProcess::execute(QStringLiteral(PRICE_LIST_SCRIPT),
                                 {QStringLiteral("--rows"), QString::number(rows), path}) == 0;
    });
}

// A price list of many rows as a .csv: a region of its own on each row.
inline QString csvPriceList(int rows) {
    return kept(QStringLiteral("prices-%1.csv").arg(rows), [&](const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("地区,首重价格,续重价格,到达时间\n");
        for (int row = 0; row < rows; ++row)
            file.write("江苏南京" + QByteArray::number(row) + ",10,5,2\n");
        return file.flush();
    });
}

// A shop platform's order export as .xlsx, written by the order-sheet script.
inline QString orderSheet(int rows, int columns) {
    return kept(
        QStringLiteral("orders-%1x%2.xlsx").arg(rows).arg(columns), [&](const QString& path) {
            return QProcess::execute(QStringLiteral(ORDER_SHEET_SCRIPT),
                                     {QString::number(rows), QString::number(columns), path}) == 0;
        });
}

// A price list whose 地区 cells hold long texts, as a .csv: 10,000 rows of 1,000
// to 10,000 characters, places among other words.
inline QString longTextSheet() {
    return kept(QStringLiteral("long-texts.csv"), [](const QString& path) {
        static const QStringList words{QStringLiteral("江苏南京"), QStringLiteral("、"),
                                       QStringLiteral("浙江杭州"), QStringLiteral("偏远地区除外"),
                                       QStringLiteral("吉林长春"), QStringLiteral("；"),
                                       QStringLiteral("海南藏族"), QStringLiteral("次日达")};
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("地区,首重价格,续重价格,到达时间\n");
        for (int row = 0; row < 10000; ++row) {
            const int length = 1000 + row * 7919 % 9001;
            QString text;
            for (int word = row; text.size() < length; ++word)
                text += words[word % words.size()];
            text.truncate(length);
            file.write(text.toUtf8() + ",8,4,2\n");
        }
        return true;
    });
}

} // namespace benchworkbooks
