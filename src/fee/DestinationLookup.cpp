#include "fee/DestinationLookup.h"

#include "core/LikeMatch.h"
#include "core/TemplateRowCache.h"
#include "ui/ReportList.h"

namespace fee {

void lookupDestination(TemplateRowCache& cache, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList) {
    matchList.clearRows();
    const ContainsLike like(destination);
    QList<QStringList> matches;
    for (const TemplateRowCache::Row& row : cache.rows(templateNames))
        if (row.hasRegion && like.matches(row.foldedRegion))
            matches << row.cells;
    matchList.appendRows(matches);
}

void lookupDestination(const QString& databasePath, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList) {
    TemplateRowCache cache(databasePath);
    lookupDestination(cache, templateNames, destination, matchList);
}

} // namespace fee
