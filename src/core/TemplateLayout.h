#pragma once

#include <QString>
#include <QStringList>

// The layout of a courier template table: 41 TEXT columns in a fixed order,
// with six member levels of five price increments each.
namespace layout {

inline constexpr int kId = 0;
inline constexpr int kRegion = 1;
inline constexpr int kProvince = 2;
inline constexpr int kCityLevel = 3;
inline constexpr int kFirstWeight = 4;
inline constexpr int kExtraWeight = 5;
inline constexpr int kFee20To30 = 6;
inline constexpr int kFee30To50 = 7;
inline constexpr int kOtherFee = 8;
inline constexpr int kContact = 9;
inline constexpr int kFirstIncrement = 10;
inline constexpr int kArrival = 40;
inline constexpr int kColumnCount = 41;

// The most columns a table of the database can have (SQLite's limit); a workbook
// sheet wider than this cannot become a template.
inline constexpr int kMaxTableColumns = 2000;

inline constexpr int kLevelCount = 6;
inline constexpr int kIncrementsPerLevel = 5;

// Column of increment j (0 first weight … 4 other fee) of member level k (0 原参数价格 … 5
// 五星客户).
constexpr int levelColumn(int level, int increment) {
    return kFirstIncrement + kIncrementsPerLevel * level + increment;
}

// The 41 column names in table order.
const QStringList& columnNames();
// The six member levels in order; level 0 is the base level.
const QStringList& levelNames();
// The five increment suffixes of a level block, in block order.
const QStringList& incrementSuffixes();
// Position of a level name, or -1 when it names no level.
int levelIndex(const QString& levelName);

inline const QString kIdColumn = QStringLiteral("ID");
inline const QString kRegionColumn = QStringLiteral("地区");
inline const QString kProvinceColumn = QStringLiteral("省区");
inline const QString kCityLevelColumn = QStringLiteral("市等级");
inline const QString kFirstWeightColumn = QStringLiteral("首重价格");
inline const QString kExtraWeightColumn = QStringLiteral("续重价格");
inline const QString kFee20To30Column = QStringLiteral("二十至三十KG手续费");
inline const QString kFee30To50Column = QStringLiteral("三十至五十KG手续费");
inline const QString kOtherFeeColumn = QStringLiteral("其他手续费");
inline const QString kContactColumn = QStringLiteral("联系方式");
inline const QString kArrivalColumn = QStringLiteral("到达时间");

// Placeholder texts stored in template fields.
inline const QString kNotFilled = QStringLiteral("未填");
inline const QString kEmptyCell = QStringLiteral("空");
inline const QString kNoAmount = QStringLiteral("0");
inline const QString kUnknownRegion = QStringLiteral("您的市区输入有误");

} // namespace layout
