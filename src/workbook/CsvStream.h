#pragma once

#include <QIODevice>
#include <QStringList>
#include <functional>

namespace workbook {

// A .csv file read a piece at a time, for a caller that keeps none of its lines:
// each line's fields are given as the line ends. The encoding is told as readCsv
// tells it from the whole text, by a first pass over the bytes; binary bytes and
// over-long cells are refused as readCsv refuses them. Throws ReadFailure.
void streamCsv(QIODevice& file, const std::function<void(QStringList&& fields)>& line);

} // namespace workbook
