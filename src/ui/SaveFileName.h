#pragma once

#include <QString>

// The ending a save dialog gives a name typed without one: the first ending of the
// name filter chosen, "csv" for "CSV 文件 (*.csv)"; empty for a filter of any file.
QString filterSuffix(const QString& nameFilter);
