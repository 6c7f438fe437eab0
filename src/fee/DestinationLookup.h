#pragma once

#include "core/FeeRule.h"

#include <QList>
#include <QString>
#include <QStringList>

class ReportList;
class TemplateRowCache;

namespace fee {

// Replaces the rows of the match list with every template row whose 地区 contains
// the destination (the database's LIKE: % and _ match any text and any character,
// ASCII letters in any case), one block per template in the order of the names,
// each row ending with its template's name. After them, for each template without
// such a row, its row for the destination's province by the place rule of
// PlaceResolver.h, its 地区 marked "江苏（按省）". Gives the weight tiers of each
// match, in match order. A database or template that cannot be read throws a
// StorageError and leaves the match list empty.
QList<RowTiers> lookupDestination(TemplateRowCache& cache, const QStringList& templateNames,
                                  const QString& destination, ReportList& matchList);
// The same, reading the templates afresh.
QList<RowTiers> lookupDestination(const QString& databasePath, const QStringList& templateNames,
                                  const QString& destination, ReportList& matchList);

} // namespace fee
