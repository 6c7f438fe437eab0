#pragma once

#include <QString>
#include <QStringList>

class ReportList;
class TemplateStore;

// The editor list: the regions of a courier template or a workbook with their
// two prices, and the code of each region's check box on the seller page.
namespace editorlist {

inline constexpr int kId = 0;
inline constexpr int kCode = 1;
inline constexpr int kRegion = 2;
inline constexpr int kProvince = 3;
inline constexpr int kCityLevel = 4;
inline constexpr int kFirstWeight = 5;
inline constexpr int kExtraWeight = 6;

// Title of the code column that a workbook read adds.
inline const QString kCodeTitle = QStringLiteral("代码");

} // namespace editorlist

// Replaces the editor list by the rows of a courier template with the prices of a
// member level: 原参数价格 copies the stored price texts, another level adds its
// increments to them, a text that names no level leaves the prices empty. The
// seven columns are set up whatever happens; no template name loads no rows, and a
// template that cannot be read throws a StorageError and leaves the list without rows:
// one no longer in the file (renamed or deleted meanwhile) with texts::kTemplateGone.
// A template with weight tiers gives the first tier's price as 首重价格 (the form has
// no place for the others) and gives its tier titles in rising weight, else nothing.
QStringList loadTemplateAtLevel(const TemplateStore& store, const QString& templateName,
                                const QString& levelName, ReportList& editorList);

// After a sheet of a workbook has been shown in the editor list: inserts the
// hidden code column at position 1, so that the sheet's columns follow from
// position 2 on as they do for a template.
void insertCodeColumn(ReportList& editorList);

// Puts the seller-page code of the region that the region table finds in each
// row's region text into the row; a row whose text names no region keeps its code.
void matchRegionCodes(ReportList& editorList);

// The row a right-click chose: its region code, the name of the region with that
// code (the row's region text when no region has it) and its two prices.
struct ChosenRow {
    QString code;
    QString region;
    QString firstWeight;
    QString extraWeight;
};

// Makes the row the only one with a check mark and returns what it holds. The
// prices come from the columns titled 首重价格 and 续重价格 when the list has both
// (a template, or a sheet whose header names them), else from columns
// kFirstWeight and kExtraWeight, a sheet's fourth and fifth columns.
ChosenRow markChosenRow(ReportList& editorList, int row);
