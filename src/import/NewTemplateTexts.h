#pragma once

#include <QString>

// Texts of the new-template page and of the command import, exactly as the seller
// sees them.
namespace newtemplate::texts {

// Reasons of a workbook refused after its cells are read.
// A text file under the name of a workbook kind (".xls") that is no price list.
inline const QString kTextUnderWorkbookName = QStringLiteral("文件内容是文本，不是 %1 工作簿");

// A sheet that cannot price anything: what it lacks, joined by "和".
inline const QString kColumnsMissing = QStringLiteral("保存失败：没有%1，请修改 excel 文档的表头");
inline const QString kRegionColumnMissing = QStringLiteral("“地区”列");
// %1 and %2 are the two price titles, %3 a weight-tier title.
inline const QString kPriceColumnMissing =
    QStringLiteral("价格列（“%1”、“%2”或“%3”这样的重量段价格）");
inline const QString kAnd = QStringLiteral("和");

// A weight-tier price list with a tier lighter than a template takes; %2 is the
// lightest weight taken.
inline const QString kTierTooLight =
    QStringLiteral("无法排列重量段：“%1”的重量不到 %2KG，请修改 excel 文档的表头");

// The title a sheet's own ID column is saved under, as the template's ID column
// holds the program's running numbers; "原ID2", "原ID3" … when the sheet has that
// title too.
inline const QString kSheetIdColumn = QStringLiteral("原ID");

} // namespace newtemplate::texts
