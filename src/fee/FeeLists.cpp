/*
 * Defines the columns of the two lists on the fee page. The match list gets ten fixed columns,
 * thirty level increment columns, then the arrival and template-name columns, which makes 42. The
 * result list gets nine columns in the order of the result:: indices, with the breakdown columns
 * at zero width.
 */
#include "fee/FeeLists.h"

#include "ui/ReportList.h"

namespace fee {

namespace {

// Titles of the level increment columns, five per member level in level order.
const QStringList& incrementTitles() {
    // Built once, on first use. There are six levels (原, then 1星 to 5星), each with five titles in
    // the same order: first weight, extra weight, 20-30, 30-50, other.
    static const QStringList titles{
        QStringLiteral("原首重"),      QStringLiteral("原续重"),   QStringLiteral("原20-30KG费"),
        QStringLiteral("原30-50KG费"), QStringLiteral("原其他"),   QStringLiteral("1星首重"),
        QStringLiteral("1星续重"),     QStringLiteral("1星20-30"), QStringLiteral("1星30-50"),
        QStringLiteral("1星其他"),     QStringLiteral("2星首重"),  QStringLiteral("2星续重"),
        QStringLiteral("2星20-30"),    QStringLiteral("2星30-50"), QStringLiteral("2星其他"),
        QStringLiteral("3星首重"),     QStringLiteral("3星续重"),  QStringLiteral("3星20-30"),
        QStringLiteral("3星30-50"),    QStringLiteral("3星其他"),  QStringLiteral("4星首重"),
        QStringLiteral("4星续重"),     QStringLiteral("4星20-30"), QStringLiteral("4星30-50"),
        QStringLiteral("4星其他"),     QStringLiteral("5星首重"),  QStringLiteral("5星续重"),
        QStringLiteral("5星20-30"),    QStringLiteral("5星30-50"), QStringLiteral("5星其他")};
    return titles;
}

QList<ReportColumn> matchColumns() {
    QList<ReportColumn> columns{{layout::kIdColumn, 40},          {layout::kRegionColumn, 50},
                                {layout::kProvinceColumn, 50},    {layout::kCityLevelColumn, 50},
                                {layout::kFirstWeightColumn, 80}, {layout::kExtraWeightColumn, 80},
                                {QStringLiteral("20-30费"), 80},  {QStringLiteral("30-50费"), 80},
                                {QStringLiteral("其他"), 50},     {layout::kContactColumn, 80}};
    for (const QString& title : incrementTitles())
        columns.append({title, 80});
    // The template name comes after every template field, at the index kMatchTemplateColumn.
    columns.append({layout::kArrivalColumn, 100});
    columns.append({QStringLiteral("快递模板名称"), 100});
    return columns;
}

QList<ReportColumn> resultColumns() {
    // The order must follow result::kCourier to result::kArrival, because cells are read by those
    // indices. A width of 0 hides columns 3 to 7.
    return {{QStringLiteral("快递名称"), 100}, {QStringLiteral("目的地名"), 90},
            {QStringLiteral("快递费用"), 100}, {layout::kFirstWeightColumn, 0},
            {layout::kExtraWeightColumn, 0},   {QStringLiteral("价格区间手续费"), 0},
            {layout::kOtherFeeColumn, 0},      {layout::kContactColumn, 0},
            {layout::kArrivalColumn, 100}};
}

} // namespace

void setUpMatchList(ReportList& matchList) {
    matchList.setColumns(matchColumns());
}

void setUpResultList(ReportList& results) {
    results.setColumns(resultColumns());
}

} // namespace fee
