#include "import/RequiredColumns.h"

#include "core/TemplateLayout.h"
#include "core/WeightTiers.h"
#include "import/NewTemplateTexts.h"

namespace {

// Whether a template with these column titles has a price column: 首重价格, 续重价格
// or a weight tier.
bool hasPriceColumn(const QStringList& titles) {
    return titles.contains(layout::kFirstWeightColumn) ||
           titles.contains(layout::kExtraWeightColumn) || !layout::weightTiers(titles).isEmpty();
}

} // namespace

std::optional<QString> missingColumns(const QStringList& titles) {
    QStringList missing;
    if (!titles.contains(layout::kRegionColumn))
        missing << newtemplate::texts::kRegionColumnMissing;
    if (!hasPriceColumn(titles))
        missing << newtemplate::texts::kPriceColumnMissing.arg(
            layout::kFirstWeightColumn, layout::kExtraWeightColumn, layout::tierColumnTitle(0.5));
    if (missing.isEmpty())
        return std::nullopt;
    return newtemplate::texts::kColumnsMissing.arg(missing.join(newtemplate::texts::kAnd));
}
