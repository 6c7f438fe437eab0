#include "import/SheetRows.h"

#include "core/StorageError.h"
#include "import/WorkbookReader.h"
#include "workbook/CsvStream.h"
#include "workbook/WorkbookFormats.h"

#include <QFile>
#include <algorithm>

namespace {

// The bytes that tell a file's kind, and a little more.
constexpr qint64 kHeadBytes = 4096;

bool holdsSomething(const QStringList& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return !cell.isEmpty(); });
}

} // namespace

void readSheetRows(const QString& path, const std::optional<QString>& sheetName,
                   const std::function<bool(const QStringList& headers)>& headers,
                   const std::function<void(QStringList&& row)>& row) {
    QFile file(path);
    const bool streamed = !sheetName && file.open(QIODevice::ReadOnly) && file.size() > 0 &&
                          file.size() <= workbook::kMaxBytes &&
                          workbook::isCommaSeparated(file.peek(kHeadBytes));
    if (!streamed) {
        SheetData sheet = sheetToRead(path, sheetName);
        if (!sheet.refusal.isEmpty())
            throw StorageError(sheet.refusal);
        if (!headers(sheet.headers))
            return;
        for (QStringList& cells : sheet.rows)
            row(std::exchange(cells, {}));
        return;
    }
    // As the whole sheet is read: the first line that holds anything gives the
    // headers, an empty title named "F" and its column's number; the later lines that
    // hold anything are the rows.
    bool titled = false;
    bool goOn = true;
    try {
        workbook::streamCsv(file, [&](QStringList&& cells) {
            if (!goOn || !holdsSomething(cells))
                return;
            if (titled) {
                row(std::move(cells));
                return;
            }
            titled = true;
            for (qsizetype column = 0; column < cells.size(); ++column)
                if (cells[column].isEmpty())
                    cells[column] = QLatin1Char('F') + QString::number(column + 1);
            goOn = headers(cells);
        });
    } catch (const workbook::ReadFailure& failure) {
        throw readFailed(path, failure.reason);
    }
    if (!titled)
        headers({});
}
