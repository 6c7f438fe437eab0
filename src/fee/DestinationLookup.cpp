#include "fee/DestinationLookup.h"

#include "core/LikeMatch.h"
#include "core/PlaceResolver.h"
#include "core/TemplateRowCache.h"
#include "core/Texts.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

namespace fee {

namespace {

using Row = TemplateRowCache::Row;

RowTiers tiersOf(const Row& row) {
    return {row.tierWeights, row.cells.mid(kMatchColumnCount)};
}

// The row of a template's block for the province, or null: the first row whose 地区
// names the province alone.
const Row* provinceRow(const Row* begin, const Row* end, int province,
                       places::PlaceCache& regionPlaces) {
    for (const Row* row = begin; row != end; ++row) {
        if (!row->hasRegion)
            continue;
        const places::Place& place = regionPlaces.place(row->cells[layout::kRegion]);
        if (places::isProvinceAlone(place) && place.province == province)
            return row;
    }
    return nullptr;
}

} // namespace

QList<RowTiers> lookupDestination(TemplateRowCache& cache, const QStringList& templateNames,
                                  const QString& destination, ReportList& matchList) {
    matchList.clearRows();
    const ContainsLike like(destination);
    const places::Place destinationPlace = places::resolvePlace(destination);
    places::PlaceCache regionPlaces;
    QList<QStringList> matches;
    QList<RowTiers> tiers;
    QList<const Row*> provinceRows;
    const QList<Row>& rows = cache.rows(templateNames);
    // The rows come in one block per template.
    const Row* const last = rows.constData() + rows.size();
    for (const Row* begin = rows.constData(); begin != last;) {
        const QString& name = begin->cells[kMatchTemplateColumn];
        const Row* end = begin;
        bool matched = false;
        for (; end != last && end->cells[kMatchTemplateColumn] == name; ++end) {
            if (end->hasRegion && like.matches(end->foldedRegion)) {
                matches << end->cells;
                tiers << tiersOf(*end);
                matched = true;
            }
        }
        if (!matched && destinationPlace.isKnown())
            if (const Row* row = provinceRow(begin, end, destinationPlace.province, regionPlaces))
                provinceRows << row;
        begin = end;
    }
    for (const Row* row : provinceRows) {
        QStringList cells = row->cells;
        cells[layout::kRegion] = texts::kByProvince.arg(cells[layout::kRegion]);
        matches << cells;
        tiers << tiersOf(*row);
    }
    matchList.appendRows(matches);
    return tiers;
}

QList<RowTiers> lookupDestination(const QString& databasePath, const QStringList& templateNames,
                                  const QString& destination, ReportList& matchList) {
    TemplateRowCache cache(databasePath);
    return lookupDestination(cache, templateNames, destination, matchList);
}

} // namespace fee
