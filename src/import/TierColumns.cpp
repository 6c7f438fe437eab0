/*
 * Makes a sheet's weight-tier columns fit the template layout. It finds the sheet columns whose
 * titles read as a weight, checks that the lightest is at least layout::kLightestTierKg and that
 * weights strictly rise, and then rebuilds the preview list. The rebuilt list has the leading
 * columns, then the first-weight and extra-weight columns, then the sheet's other columns, and the
 * tiers last under template titles. A refusal returns its message before the list is touched. The
 * renamings come back as `taken`, which takenColumnsNote turns into a single note.
 */
#include "import/TierColumns.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "core/WeightText.h"
#include "core/WeightTiers.h"
#include "import/NewTemplateTexts.h"
#include "import/PreviewColumns.h"
#include "ui/ReportList.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Where the sheet's own columns start after step 2: the first weight's place.
constexpr int kFirstSheetColumn = layout::kFirstWeight;
// The width of a column step 4 adds empty.
constexpr int kAddedColumnWidth = 50;

// A sheet column whose title reads as a weight, with that weight in kilograms.
struct SheetTier {
    int column;
    double kg;
};

// A column of the arranged list: the preview column it comes from (-1 for a new,
// empty one) and its title.
struct ArrangedColumn {
    int source;
    QString title;
};

// The stable sort keeps sheet order among equal weights, so two "1kg" columns reach the ordering
// check as they stand and are refused there.
QList<SheetTier> sheetTiers(const QStringList& titles) {
    QList<SheetTier> tiers;
    for (qsizetype column = kFirstSheetColumn; column < titles.size(); ++column)
        if (const std::optional<double> kg = sheetTierWeight(titles[column]))
            tiers.append({int(column), *kg});
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const SheetTier& a, const SheetTier& b) { return a.kg < b.kg; });
    return tiers;
}

// The first sheet column, not a tier, whose title passes the test, or -1.
int findSheetColumn(const QStringList& titles, const QList<SheetTier>& tiers,
                    const std::function<bool(const QString&)>& test) {
    // Tier columns are skipped so a title like "首重1kg" counts as a tier, never as the first-weight
    // column.
    for (qsizetype column = kFirstSheetColumn; column < titles.size(); ++column) {
        const bool tier = std::any_of(tiers.begin(), tiers.end(),
                                      [&](const SheetTier& t) { return t.column == column; });
        // The columns the preview step itself adds: a list arranged before holds them.
        if (!tier && !isPreviewColumn(titles[column]) && test(titles[column]))
            return int(column);
    }
    return -1;
}

// Every cell is copied out of the old list before setContents replaces it; a column with source -1
// gets empty cells and kAddedColumnWidth.
void rebuild(ReportList& preview, const QList<ArrangedColumn>& arranged) {
    QList<ReportColumn> columns;
    for (const ArrangedColumn& column : arranged)
        columns.append({column.title, column.source < 0 ? kAddedColumnWidth
                                                        : preview.columnWidth(column.source)});
    QList<QStringList> rows;
    for (int row = 0; row < preview.rowCount(); ++row) {
        QStringList cells;
        for (const ArrangedColumn& column : arranged)
            cells << (column.source < 0 ? QString() : preview.cell(row, column.source));
        rows << cells;
    }
    preview.setContents(columns, rows);
}

} // namespace

// For "首重 1kg以内价格" the lazy group captures "1kg", and the result is what fee::readWeight reads
// from it; `!(kg > 0)` also refuses NaN, and isfinite refuses infinities.
std::optional<double> sheetTierWeight(const QString& title) {
    // A weight with its unit, optionally after 首重 and before 以内/内 and 价格.
    static const QRegularExpression tier(
        QStringLiteral("^(?:首重)?\\s*(.+?(?:kg|公斤|千克))\\s*(?:以内|内)?\\s*(?:价格)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = tier.match(title.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<fee::Weight> weight = fee::readWeight(match.captured(1));
    if (!weight || !(weight->kilograms > 0) || !std::isfinite(weight->kilograms))
        return std::nullopt;
    return weight->kilograms;
}

bool isExtraWeightTitle(const QString& title) {
    // 续重, 续重价格, 续重（元/KG）, 续重1KG, 续重/公斤 …: whatever follows names the unit.
    return title.trimmed().startsWith(QStringLiteral("续重"));
}

// Without any tier column the list is left exactly as it was and the arrangement is empty.
TierArrangement arrangeTierColumns(ReportList& preview) {
    const QStringList titles = preview.columnTitles();
    const QList<SheetTier> tiers = sheetTiers(titles);
    if (tiers.isEmpty())
        return {};
    // Sorted by weight: the first is the lightest.
    if (tiers.first().kg < layout::kLightestTierKg)
        return {{},
                newtemplate::texts::kTierTooLight.arg(
                    titles[tiers.first().column], numbers::numberText(layout::kLightestTierKg))};
    // atMost refuses a weight equal to or below the one before it, so 1kg followed by 1kg is named
    // as unordered.
    for (qsizetype i = 1; i < tiers.size(); ++i)
        if (numbers::atMost(tiers[i].kg, tiers[i - 1].kg))
            return {{},
                    texts::kTiersUnordered.arg(titles[tiers[i - 1].column], titles[tiers[i].column],
                                               numbers::numberText(tiers[i].kg))};

    // When no column matches, -1 makes an empty column in that place, so the two price columns
    // always sit right after the leading columns.
    const int firstWeight = findSheetColumn(titles, tiers, [](const QString& title) {
        return title == layout::kFirstWeightColumn || title == QStringLiteral("首重");
    });
    const int extraWeight = findSheetColumn(titles, tiers, isExtraWeightTitle);
    QList<ArrangedColumn> arranged;
    for (int column = 0; column < kFirstSheetColumn; ++column)
        arranged.append({column, titles[column]});
    arranged.append({firstWeight, layout::kFirstWeightColumn});
    arranged.append({extraWeight, layout::kExtraWeightColumn});
    const qsizetype othersStart = arranged.size();
    for (int column = kFirstSheetColumn; column < titles.size(); ++column) {
        const bool tier = std::any_of(tiers.begin(), tiers.end(),
                                      [&](const SheetTier& t) { return t.column == column; });
        if (!tier && column != firstWeight && column != extraWeight)
            arranged.append({column, titles[column]});
    }
    // When the sheet has no other column left, an empty arrival column is added before the tiers.
    if (arranged.size() == othersStart)
        arranged.append({-1, layout::kArrivalColumn});

    TierArrangement arrangement;
    // Only the extra-weight column is reported as renamed, and only when its title differs; the
    // first-weight column never appears in `taken`.
    if (extraWeight >= 0 && titles[extraWeight] != layout::kExtraWeightColumn)
        arrangement.taken.append({titles[extraWeight], layout::kExtraWeightColumn});
    // Tiers go last, lightest first, each titled by layout::tierColumnTitle for its weight.
    for (const SheetTier& tier : tiers) {
        const QString tierTitle = layout::tierColumnTitle(tier.kg);
        arranged.append({tier.column, tierTitle});
        arrangement.taken.append({titles[tier.column], tierTitle});
    }
    rebuild(preview, arranged);
    return arrangement;
}

// The parts are joined with a full-width comma; an empty list still gives the kTakenColumns text
// with nothing inserted.
QString takenColumnsNote(const QList<TakenColumn>& taken) {
    QStringList parts;
    for (const TakenColumn& column : taken)
        parts << texts::kColumnTakenAs.arg(column.sheetTitle, column.templateTitle);
    return texts::kTakenColumns.arg(parts.join(QStringLiteral("，")));
}
