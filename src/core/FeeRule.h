#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/BillingWeight.h"
#include "core/WeightText.h"

// The fee rule: what a parcel of a weight costs with one template row at a member
// level.
namespace fee {

// The weight cases of the fee rule; each bound b holds W when W - b <= 0.0000001.
enum class WeightCase {
    UpToOne,        // W <= 1, also 0, negative or no number: the first weight alone
    UpToTwenty,     // 1 < W <= 20
    TwentyToThirty, // 20 < W <= 30: the 20-30 KG surcharge on the whole weight
    ThirtyToFifty,  // 30 < W <= 50: the 30-50 KG surcharge on the whole weight
    AboveFifty,     // W > 50: no courier prices it
};

WeightCase weightCaseOf(double weight);

// The weight tiers of one template row: the tiers' upper weights in KG, rising (the
// template's tier columns), and the row's price text of each. Empty for a template
// without tiers, which is priced by its first-weight and additional-weight prices.
struct RowTiers {
    QList<double> weights;
    QStringList prices;
};

// The fee of one row with its breakdown, each amount as the seller sees it. A price
// the parcel needs that is empty or no number reads "缺少价格", and so does the fee.
struct Quote {
    QString fee;
    QString firstPrice; // first-weight price plus the level's increment; for a row with
                        // tiers, the tier used and its price: "2KG内价格 4.5"
    QString extraPrice; // additional-weight price per KG plus the level's increment
    QString rangeFee;   // the per-KG surcharge of the parcel's weight range
    QString otherFee;
};

enum class FeeOutcome {
    Calculated,
    WeightNotANumber, // the weight text holds no number
    VolumeNotANumber, // the volume text holds no number
    WeightAboveFifty,
    NoLevel, // no member level chosen
};

// Why no fee was computed, as the seller reads it; empty for Calculated.
QString outcomeText(FeeOutcome outcome);

// Reads the weight text and checks the member level: Calculated, with the weight
// read into `weight`, when the two can price a parcel.
FeeOutcome checkParcel(const QString& weightText, int level, Weight& weight);
// checkParcel, then the volume as readVolume read it and the weight the parcel is
// charged for, into `charged`; a charged weight above 50 KG is WeightAboveFifty too.
FeeOutcome checkCharged(const QString& weightText, int level, std::optional<double> cubicMetres,
                        const BillingWeight& billing, Weight& weight, double& charged);

// Prices a parcel of a weight not above 50 KG with a row of the template layout
// and its tiers at member level `level` (0 原参数价格 to 5 五星客户). The fee is
// computed from the rendered texts of the breakdown, so that a breakdown shown adds
// up exactly, and rounded half up to 0.01 元.
Quote quoteRow(const QStringList& layoutCells, const RowTiers& tiers, double weight, int level);

// A price of a row at a level: the rendered text and its number, or none when the
// row's price is empty or no number.
struct LevelPrice {
    QString text;
    std::optional<double> value;
};

// The prices of one row at one member level, rendered once for any number of
// parcels: the breakdown texts and the numbers they show. The other fee differs for
// the parcels with a weight-range surcharge, which add the level's increment.
struct RowPrices {
    LevelPrice first, extra;
    QList<double> tierWeights;
    QList<LevelPrice> tiers; // one per tier weight
    QString fee20To30, fee30To50, otherFee, heavyOtherFee;
    double rate20To30, rate30To50, other, heavyOther;
};

RowPrices rowPrices(const QStringList& layoutCells, const RowTiers& tiers, int level);
// What quoteRow gives, from prices rendered before.
Quote quotePrices(const RowPrices& prices, double weight);
// The fee of quotePrices as a number, rounded to the cent, without rendering the
// breakdown; none when a price the parcel needs is missing.
std::optional<double> feeOf(const RowPrices& prices, double weight);

// The first-weight price of a quote with tiers: the tier's title and its price,
// "2KG内价格 4.5".
QString tierPriceText(double upToKg, const QString& price);
// Whether a quote's first-weight price is such a text.
bool isTierPriceText(const QString& firstPrice);

} // namespace fee
