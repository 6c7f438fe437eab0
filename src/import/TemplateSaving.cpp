#include "import/TemplateSaving.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "import/RequiredColumns.h"
#include "ui/ReportList.h"

#include <QSet>
#include <optional>

namespace {

// Why these column titles cannot make a table, or nothing: too many columns, a
// character the database refuses in a name, a title no store may hold, or two
// titles the database takes for one (it ignores the case of ASCII letters).
std::optional<QString> layoutProblem(const QStringList& columns) {
    if (columns.size() > layout::kMaxTableColumns)
        return texts::kTooManyColumns.arg(columns.size()).arg(layout::kMaxTableColumns);
    QSet<QString> seen;
    for (const QString& title : columns) {
        if (title.contains(QChar(0)))
            return texts::kBadColumnTitle.arg(QString(title).replace(QChar(0), u'␀'));
        if (const std::optional<QString> problem = columnTitleProblem(title))
            return texts::kColumnTitleRefused.arg(*problem);
        const QString folded = statements::foldAsciiCase(title);
        if (seen.contains(folded))
            return texts::kDuplicateColumnTitle.arg(title);
        seen.insert(folded);
    }
    return std::nullopt;
}

// A save that ran out of memory: its transaction has rolled back, nothing is stored.
SaveResult outOfMemory() {
    return {false, texts::kSaveFailed, texts::kOutOfMemory, {}};
}

} // namespace

SaveResult saveTemplate(const QString& databasePath, const QString& name,
                        const ReportList& preview) {
    try {
        return saveTemplate(databasePath, name, preview.columnTitles(), preview.allRows());
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
}

SaveResult saveTemplate(const QString& databasePath, const QString& name,
                        const QStringList& columns, const QList<QStringList>& rows,
                        const SaveProgress& progress) {
    const QString storedName = storedTemplateName(name);
    if (storedName.isEmpty() || columns.isEmpty())
        return {false, texts::kSaveFailedDuplicate, {}, {}};
    if (const std::optional<QString> problem = layoutProblem(columns))
        return {false, *problem, {}, {}};
    // A template without them would never price a parcel.
    if (const std::optional<QString> missing = missingColumns(columns))
        return {false, *missing, {}, {}};
    try {
        TemplateStore(databasePath).createTemplate(storedName, columns, rows, progress);
    } catch (const StorageError& failure) {
        return {false, failure.message(), failure.reason(), failure.detail()};
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
    return {true, texts::kSaved, {}, {}};
}
