#pragma once

#include "maintain/TemplateRows.h"

#include <QString>
#include <optional>

class ReportList;
class TemplateStore;

enum class AddResult {
    Added,
    RegionMissing, // the region box is empty: nothing changed
};

// Adds the editor's row to the table and as the last row of the list. Its prices and
// fees, tier prices among them, must be numbers or empty (see typedPrices): they are
// written back as read, "8元" as "8". Empty boxes other than the region are set to "未填"; the
// province is looked up from the region; cells the editor does not cover are stored, and listed, as
// "空". A row the table refuses throws a StorageError and changes nothing.
AddResult addRow(const TemplateStore& store, const QString& table, ReportList& list,
                 EditorFields& fields);

// Writes the editor into the row it holds, every column but ID, the tier columns too:
// prices and fees as numbers read (see typedPrices), empty cells other than the last
// layout column stored as "空". A failure throws a StorageError and changes nothing.
void modifyRow(const TemplateStore& store, const QString& table, ReportList& list,
               std::optional<qint64> rowId, const EditorFields& typed);

// 全部修改 of a weight tier: writes the price, a number or empty (see typedPrices), into
// the tier column of every row. A failure throws a StorageError and changes nothing.
void updateTierForAllRows(const TemplateStore& store, const QString& table, ReportList& list,
                          int column, const QString& price);

// Deletes the row the editor holds from the table and the list. A failure throws a
// StorageError and changes nothing.
void deleteRow(const TemplateStore& store, const QString& table, ReportList& list,
               std::optional<qint64> rowId);
