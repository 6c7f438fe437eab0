#include "import/TemplateSaving.h"

#include "db/Catalogue.h"
#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "ui/ReportList.h"
#include "ui/Texts.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

namespace {

// Why these column titles cannot make a table, or nothing: too many columns, a
// character the database refuses in a name, or two titles the database takes for
// one (it ignores the case of ASCII letters).
std::optional<QString> layoutProblem(const QStringList& columns) {
    if (columns.size() > layout::kMaxTableColumns)
        return texts::kTooManyColumns.arg(columns.size()).arg(layout::kMaxTableColumns);
    QSet<QString> seen;
    for (const QString& title : columns) {
        if (title.contains(QChar(0)))
            return texts::kBadColumnTitle.arg(QString(title).replace(QChar(0), u'␀'));
        const QString folded = statements::foldAsciiCase(title);
        if (seen.contains(folded))
            return texts::kDuplicateColumnTitle.arg(title);
        seen.insert(folded);
    }
    return std::nullopt;
}

} // namespace

SaveResult saveTemplate(const QString& databasePath, const QString& name,
                        const ReportList& preview) {
    return saveTemplate(databasePath, name, preview.columnTitles(), preview.allRows());
}

SaveResult saveTemplate(const QString& databasePath, const QString& name,
                        const QStringList& columns, const QList<QStringList>& rows,
                        const SaveProgress& progress) {
    const SaveResult connectFailed{false, texts::kConnectFailed};
    const SaveResult duplicate{false, texts::kSaveFailedDuplicate};
    // SQLite opens any file; listing the tables tells whether it is a database.
    if (!catalogue::ensureDatabaseFile(databasePath) || !catalogue::listTemplates(databasePath))
        return connectFailed;
    const Connection connection(databasePath);
    if (!connection.isOpen())
        return connectFailed;
    if (name.trimmed().isEmpty() || columns.isEmpty())
        return duplicate;
    if (const std::optional<QString> problem = layoutProblem(columns))
        return {false, *problem};

    Transaction transaction(connection, Transaction::Mode::Write);
    if (!transaction.isActive())
        return connectFailed;
    if (!statements::execute(connection, statements::createTable(name, columns)))
        return duplicate;
    bool prepared = false;
    QSqlQuery insert = connection.prepare(statements::insertRow(name, columns), &prepared);
    if (!prepared)
        return connectFailed;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QStringList cells = rows[row].mid(0, columns.size());
        cells.resize(columns.size());
        statements::bindTexts(insert, cells);
        if (!insert.exec())
            return connectFailed;
        if (progress && (row + 1) % 256 == 0)
            progress(int(row + 1), int(rows.size()));
    }
    insert.finish();
    if (!transaction.commit())
        return connectFailed;
    return {true, texts::kSaved};
}
