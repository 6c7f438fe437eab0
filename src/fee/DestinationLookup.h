#pragma once

#include <QString>
#include <QStringList>

class ReportList;
class TemplateRowCache;

namespace fee {

// Replaces the rows of the match list with every template row whose 地区 contains
// the destination (the database's LIKE: % and _ match any text and any character,
// ASCII letters in any case), one block per template in the order of the names,
// each row ending with its template's name. A database or template that cannot be
// read throws a StorageError and leaves the match list empty.
void lookupDestination(TemplateRowCache& cache, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList);
// The same, reading the templates afresh.
void lookupDestination(const QString& databasePath, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList);

} // namespace fee
