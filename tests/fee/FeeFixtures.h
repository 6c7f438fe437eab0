#pragma once

#include "TestDatabase.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/WeightTiers.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

// The sample row of the fee tests: first-weight price 10, additional-weight
// price 8, surcharges 0.5 (20-30 KG) and 0.8 (30-50 KG), other fee 2; the level
// 一星客户 adds 1, 0.5, 0.1, 0.2 and 1; every other level adds 0.
inline QStringList exampleRow(const QString& id = QStringLiteral("1"),
                              const QString& region = QStringLiteral("南京")) {
    QStringList row =
        templateRow(id, region, QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("0.5"),
                    QStringLiteral("0.8"), QStringLiteral("2"), QStringLiteral("2"));
    row[layout::kContact] = QStringLiteral("电话 025-1234");
    const QStringList starOne{QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("0.1"),
                              QStringLiteral("0.2"), QStringLiteral("1")};
    for (int j = 0; j < layout::kIncrementsPerLevel; ++j)
        row[layout::levelColumn(1, j)] = starOne[j];
    return row;
}

inline constexpr int kStarOne = 1;

// A match list holding the template rows, each tagged with the template name.
inline void fillMatchList(ReportList& matchList, const QList<QStringList>& rows,
                          const QString& templateName = QStringLiteral("申通快递")) {
    fee::setUpMatchList(matchList);
    for (const QStringList& row : rows)
        matchList.appendRow(row + QStringList{templateName});
}

// A row of a template with weight tiers: region, tier prices, additional-weight
// price 1.5, other fee 2, every increment 0.
inline QStringList tierRow(const QString& region, std::initializer_list<const char*> tierPrices,
                           const QString& id = QStringLiteral("1")) {
    QStringList row =
        templateRow(id, region, QStringLiteral("未填"), QStringLiteral("1.5"),
                    QStringLiteral("0.5"), QStringLiteral("0.8"), QStringLiteral("2"));
    for (const char* price : tierPrices)
        row << QString::fromUtf8(price);
    return row;
}

// A template whose tables holds tier columns after its 41, for the weights given;
// each row holds its tier prices after its 41 cells.
inline void createTierTemplate(TestDatabase& db, const QString& name,
                               const QList<double>& tierWeights, const QList<QStringList>& rows) {
    QStringList columns = layout::columnNames();
    for (const double kg : tierWeights)
        columns << layout::tierColumnTitle(kg);
    TemplateStore(db.path()).createTemplate(name, columns, rows);
}
