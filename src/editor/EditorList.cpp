#include "editor/EditorList.h"

#include "db/Connection.h"
#include "db/NumberText.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "import/RegionTable.h"
#include "ui/ReportList.h"

#include <QSqlQuery>

namespace {

// The columns after a template load, in list order; the code column stays hidden.
const QList<ReportColumn>& templateColumns() {
    static const QList<ReportColumn> columns{
        {layout::kIdColumn, 50},          {QString(), 0},
        {layout::kRegionColumn, 60},      {layout::kProvinceColumn, 80},
        {layout::kCityLevelColumn, 60},   {layout::kFirstWeightColumn, 100},
        {layout::kExtraWeightColumn, 100}};
    return columns;
}

// A base price plus the member level's increment stored in the given column.
QString priceAtLevel(const QString& base, const QSqlQuery& query, int incrementColumn) {
    const QString increment = query.value(layout::columnNames().at(incrementColumn)).toString();
    return numbers::sumText(base, increment);
}

} // namespace

bool loadTemplateAtLevel(const QString& databasePath, const QString& templateName,
                         const QString& levelName, ReportList& editorList) {
    editorList.setColumns(templateColumns());

    const Connection connection(databasePath);
    if (!connection.isOpen())
        return false;
    bool prepared = false;
    QSqlQuery query = connection.prepare(statements::selectAll(templateName), &prepared);
    if (!prepared || !query.exec())
        return false;

    const int level = layout::levelIndex(levelName);
    while (query.next()) {
        QString firstWeight = query.value(layout::kFirstWeightColumn).toString();
        QString extraWeight = query.value(layout::kExtraWeightColumn).toString();
        if (level > 0) {
            firstWeight = priceAtLevel(firstWeight, query, layout::levelColumn(level, 0));
            extraWeight = priceAtLevel(extraWeight, query, layout::levelColumn(level, 1));
        } else if (level < 0) {
            firstWeight.clear();
            extraWeight.clear();
        }
        editorList.appendRow({query.value(layout::kIdColumn).toString(), QString(),
                              query.value(layout::kRegionColumn).toString(),
                              query.value(layout::kProvinceColumn).toString(),
                              query.value(layout::kCityLevelColumn).toString(), firstWeight,
                              extraWeight});
    }
    return true;
}

void insertCodeColumn(ReportList& editorList) {
    editorList.insertColumnAt(editorlist::kCode, editorlist::kCodeTitle, 0);
}

void matchRegionCodes(ReportList& editorList) {
    for (int row = 0; row < editorList.rowCount(); ++row) {
        if (const std::optional<Region> region =
                regionFor(editorList.cell(row, editorlist::kRegion)))
            editorList.setCell(row, editorlist::kCode, region->code);
    }
}

ChosenRow markChosenRow(ReportList& editorList, int row) {
    editorList.clearChecks();
    editorList.setChecked(row, true);
    return {editorList.cell(row, editorlist::kCode), editorList.cell(row, editorlist::kFirstWeight),
            editorList.cell(row, editorlist::kExtraWeight)};
}
