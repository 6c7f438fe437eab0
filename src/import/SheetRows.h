#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The rows of a sheet given one at a time to a caller that keeps none of them: the
// named sheet or the first, as sheetToRead() reads it. A .csv file, when no sheet
// is named, is read a piece at a time, so that its rows are never held together;
// any other workbook is read whole first. The columns beyond the header row are
// not known when it is given, so it is not padded with titles for them (F3 …). `headers` takes the
// header row (or none when the sheet holds nothing) and says whether to go on; `row` takes each
// data row in order. Throws StorageError as the readers do, with a refused sheet's message.
void readSheetRows(const QString& path, const std::optional<QString>& sheetName,
                   const std::function<bool(const QStringList& headers)>& headers,
                   const std::function<void(QStringList&& row)>& row);
