#pragma once

#include <QString>

// The texts of the page 批量计算与对账 and of the commands batch and check,
// exactly as the seller sees them.
namespace batch::texts {

// Columns of both tables.
inline const QString kNumber = QStringLiteral("序号");
inline const QString kAddress = QStringLiteral("收货地址");
inline const QString kWeight = QStringLiteral("重量");
inline const QString kProvince = QStringLiteral("省区");
inline const QString kCity = QStringLiteral("城市");
// Quote mode, after one column per template.
inline const QString kCheapestCourier = QStringLiteral("最低运费快递");
inline const QString kCheapestFee = QStringLiteral("最低运费");
// Check mode.
inline const QString kWaybill = QStringLiteral("运单号");
inline const QString kExpectedFee = QStringLiteral("应收运费");
inline const QString kBilledFee = QStringLiteral("账单运费");
inline const QString kDifference = QStringLiteral("差额");
inline const QString kStatus = QStringLiteral("状态");

// What a fee cell or the status says.
inline const QString kMatches = QStringLiteral("一致");
inline const QString kOvercharged = QStringLiteral("多收");
inline const QString kUndercharged = QStringLiteral("少收");
inline const QString kNoRegionPrice = QStringLiteral("无此地区价格");
inline const QString kAddressUnknown = QStringLiteral("地址无法识别");
inline const QString kWeightUnreadable = QStringLiteral("重量无法读取");
inline const QString kBilledUnreadable = QStringLiteral("账单运费无法读取");
inline const QString kTemplatePriceMissing = QStringLiteral("模板缺少价格");

// Summary lines: a subject, then names each followed by its figure.
inline const QString kOrdersPriced = QStringLiteral("可计算订单数");
inline const QString kTotalFee = QStringLiteral("运费合计");
inline const QString kCheapestTotal = QStringLiteral("每单选最低运费快递");
inline const QString kBillSummary = QStringLiteral("账单核对");
inline const QString kRowsChecked = QStringLiteral("核对行数");
inline const QString kRowsDiffering = QStringLiteral("不一致行数");
inline const QString kSumOvercharged = QStringLiteral("多收合计");
inline const QString kSumUndercharged = QStringLiteral("少收合计");
inline const QString kRowsUnchecked = QStringLiteral("无法核对行数");

// The roles of the sheet's columns, as the drop-downs and the messages name them.
inline const QString kRoleAddress = QStringLiteral("收货地址");
inline const QString kRoleProvince = QStringLiteral("省份");
inline const QString kRoleCity = QStringLiteral("城市");
inline const QString kRoleWeight = QStringLiteral("重量");
inline const QString kRoleBilled = QStringLiteral("运费");
inline const QString kRoleVolume = QStringLiteral("体积(立方米)");
inline const QString kRoleWaybill = QStringLiteral("运单号");
inline const QString kRoleCourier = QStringLiteral("快递公司");
// The drop-down entry of a role the sheet does not have.
inline const QString kNoColumn = QStringLiteral("（无）");

// A sheet without the columns a mode needs: %1 lists the roles, joined by 、.
inline const QString kMissingColumns = QStringLiteral("无法使用这张表格：找不到%1列");
inline const QString kRoleSeparator = QStringLiteral("、");
inline const QString kAddressRoles = QStringLiteral("收货地址（或省份、城市）");
inline const QString kNoTemplates = QStringLiteral("数据库中还没有快递模板，请先新建运费模板");
inline const QString kExported = QStringLiteral("已导出到 %1");
inline const QString kExportFailed = QStringLiteral("无法导出到“%1”");
inline const QString kExportFilter = QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)");
inline const QString kUnknownExportKind = QStringLiteral("只能导出为 .xlsx 或 .csv 文件");
inline const QString kCancelled = QStringLiteral("已取消");
// The progress bar while the rows are priced: %v done of %m.
inline const QString kProgress = QStringLiteral("已完成 %v / %m 行");
// A batch run that needed more memory than the system gave.
inline const QString kOutOfMemory = QStringLiteral("内存不足，无法完成计算");
inline const QString kOutOfMemoryReason = QStringLiteral("请关闭其他程序，或把表格分成几份再试");

// The level line of an export's pricing conditions, as the page's label names it.
inline const QString kLevel = QStringLiteral("收费级别");
// The lines of a bill check's pricing conditions naming what was checked.
inline const QString kBillTemplate = QStringLiteral("核对模板");
inline const QString kBillFile = QStringLiteral("账单文件");

// Sheet names of an exported workbook.
inline const QString kConditionsSheet = QStringLiteral("计价条件");
inline const QString kQuoteSheet = QStringLiteral("批量计算");
inline const QString kCheckSheet = QStringLiteral("账单核对");

} // namespace batch::texts
