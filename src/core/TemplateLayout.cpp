/*
 * Holds the fixed names of the member levels, the increment suffixes and the 41 table columns,
 * each list built once on first use.
 */
#include "core/TemplateLayout.h"

namespace layout {

const QStringList& levelNames() {
    static const QStringList names{QStringLiteral("原参数价格"), QStringLiteral("一星客户"),
                                   QStringLiteral("二星客户"),   QStringLiteral("三星客户"),
                                   QStringLiteral("四星客户"),   QStringLiteral("五星客户")};
    return names;
}

const QStringList& incrementSuffixes() {
    static const QStringList suffixes{kFirstWeightColumn, kExtraWeightColumn, kFee20To30Column,
                                      kFee30To50Column, kOtherFeeColumn};
    return suffixes;
}

const QStringList& columnNames() {
    static const QStringList names = [] {
        QStringList all{kIdColumn,          kRegionColumn,      kProvinceColumn,  kCityLevelColumn,
                        kFirstWeightColumn, kExtraWeightColumn, kFee20To30Column, kFee30To50Column,
                        kOtherFeeColumn,    kContactColumn};
        for (const QString& level : levelNames())
            for (const QString& suffix : incrementSuffixes())
                all << level + suffix;
        all << kArrivalColumn;
        return all;
    }();
    return names;
}

int levelIndex(const QString& levelName) {
    // indexOf gives -1 for a name that is no level.
    return int(levelNames().indexOf(levelName));
}

} // namespace layout
