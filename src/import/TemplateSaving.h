#pragma once

#include "core/TemplateStore.h"
#include <QList>
#include <QString>
#include <QStringList>

class ReportList;

// How a save ended, with the message for the seller and, of a failure, the
// reason in the seller's words and the database's own text (see StorageError).
struct SaveResult {
    bool saved = false;
    QString message;
    QString reason;
    QString detail;
};

// Step 5: a new template table named `name` (without blanks at its ends) with one TEXT column per
// column title and one record per row, all in one transaction: the table with every row, or
// nothing. The database file is created when missing. An empty or blank name, a name already taken
// or no columns leave the database as it was and give the duplicate-name message; titles that
// cannot make a table (too many, a NUL character, two equal titles), or that lack the region
// column or every price column (see RequiredColumns.h), leave it as it was with a message naming
// the cause.
SaveResult saveTemplate(const QString& databasePath, const QString& name,
                        const ReportList& preview);
// The same for the titles and rows of a list taken out of it, so that the work
// can run away from the list; progress counts the rows written.
SaveResult saveTemplate(const QString& databasePath, const QString& name,
                        const QStringList& columns, const QList<QStringList>& rows,
                        const SaveProgress& progress = {});
