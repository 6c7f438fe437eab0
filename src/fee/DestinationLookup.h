#pragma once

#include <QString>
#include <QStringList>

class ReportList;

namespace fee {

// Replaces the rows of the match list with every template row whose 地区 contains
// the destination (the database's LIKE: % and _ match any text and any character),
// one block per template in the order of the names, each row ending with its
// template's name. An unreadable database or template adds no rows.
void lookupDestination(const QString& databasePath, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList);

} // namespace fee
