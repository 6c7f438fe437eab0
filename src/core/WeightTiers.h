#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Weight tiers: a template may price small parcels by tiers, one column per tier
// after the 41 layout columns, each titled by the tier's upper weight
// ("0.5KG内价格", "1KG内价格", …). A parcel up to a tier's weight costs the price of
// the first tier that holds it; above the last tier, 续重价格 prices each further KG.
namespace layout {

// A tier column of a template table.
struct WeightTier {
    double upToKg; // the heaviest parcel the tier prices
    int column;    // the column's position in the table
};

// The lightest tier a template takes: a parcel is weighed no finer.
inline constexpr double kLightestTierKg = 0.01;

// The title of the tier column for parcels up to `kg` KG: "0.5KG内价格", the weight
// as numberText writes it, which tierWeight reads back.
QString tierColumnTitle(double kg);
// The weight a tier column title names, or nothing when the title is no tier title.
std::optional<double> tierWeight(const QString& columnTitle);
// The tier columns among a table's columns (only after the 41 layout columns count),
// in rising weight.
QList<WeightTier> weightTiers(const QStringList& columnTitles);

} // namespace layout
