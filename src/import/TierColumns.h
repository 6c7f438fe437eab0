#pragma once

#include <QList>
#include <QString>
#include <optional>

class ReportList;

// Weight-tier price lists: a sheet may price small parcels by weight tiers, one column
// per tier ("0.5KG", "1KG以内", "首重1KG", "3公斤内" …), and the weight above the last
// tier by the KG ("续重", "续重（元/KG）", "续重价格").

// The weight a sheet column title names as a tier, or nothing for any other title.
std::optional<double> sheetTierWeight(const QString& title);
// Whether a sheet column title names the price of each further KG.
bool isExtraWeightTitle(const QString& title);

// A sheet column that step 4 took as a template column of another title.
struct TakenColumn {
    QString sheetTitle;
    QString templateTitle;
};

// How step 4 arranged a sheet's tier columns.
struct TierArrangement {
    // The tier columns and the further-KG column, with the titles they got; empty for a
    // sheet without tier columns, which is left as it was.
    QList<TakenColumn> taken;
    // Why the tiers cannot be ordered; the list is then left as it was.
    std::optional<QString> refusal;
};

// Step 4, before the 34 preview columns are added, for a preview list after step 2
// (ID, region, 省区, 市等级, then the sheet's further columns): when some of the
// further columns are tier columns, they move after every other column in rising
// weight, titled as the template names them ("0.5KG内价格"); the further-KG column
// becomes 续重价格 at position 5, with an empty 首重价格 before it unless the sheet
// has one; the columns left keep their order from position 6, an empty 到达时间 when
// there are none, so that the tiers come after the template's 41 columns. Two tier
// titles of the same weight refuse the sheet. A list arranged before stays as it is.
TierArrangement arrangeTierColumns(ReportList& preview);

// The note that shows the seller which columns were taken as what: "0.5KG→0.5KG内价格，…".
QString takenColumnsNote(const QList<TakenColumn>& taken);
