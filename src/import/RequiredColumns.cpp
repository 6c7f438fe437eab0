#include "import/RequiredColumns.h"

#include "core/TemplateLayout.h"
#include "core/WeightTiers.h"
#include "import/NewTemplateTexts.h"

QList<int> priceColumns(const QStringList& titles) {
    QList<int> columns;
    for (qsizetype column = 0; column < titles.size(); ++column)
        if (titles[column] == layout::kFirstWeightColumn ||
            titles[column] == layout::kExtraWeightColumn)
            columns << int(column);
    for (const layout::WeightTier& tier : layout::weightTiers(titles))
        columns << tier.column;
    return columns;
}

std::optional<QString> missingColumns(const QStringList& titles) {
    QStringList missing;
    if (!titles.contains(layout::kRegionColumn))
        missing << newtemplate::texts::kRegionColumnMissing;
    if (priceColumns(titles).isEmpty())
        missing << newtemplate::texts::kPriceColumnMissing.arg(
            layout::kFirstWeightColumn, layout::kExtraWeightColumn, layout::tierColumnTitle(0.5));
    if (missing.isEmpty())
        return std::nullopt;
    return newtemplate::texts::kColumnsMissing.arg(missing.join(newtemplate::texts::kAnd));
}
