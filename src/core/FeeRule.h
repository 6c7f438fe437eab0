#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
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

// The prices a template row's cells hold as the fee rule reads them (readPrice): by
// column of the template layout, then the tier prices from column 41 on; none for a
// cell that is empty or no number.
class RowCells {
public:
    virtual ~RowCells() = default;
    virtual std::optional<double> price(int column) const = 0;
};

// A row's cells as texts: the 41 fields of the layout, then its tier prices.
class TextCells : public RowCells {
public:
    TextCells(const QStringList& layoutCells, const QStringList& tierPrices)
        : layoutCells(layoutCells)
        , tierPrices(tierPrices) {}
    std::optional<double> price(int column) const override;

private:
    const QStringList& layoutCells;
    const QStringList& tierPrices;
};

// The prices of one row at one member level, read once for any number of parcels:
// none where the price is empty or no number. The other fee differs for the
// parcels with a weight-range surcharge, which add the level's increment.
struct RowPrices {
    std::optional<double> first, extra;
    QList<double> tierWeights;
    QVarLengthArray<std::optional<double>, 4> tiers; // one per tier weight
    double rate20To30 = 0, rate30To50 = 0, other = 0, heavyOther = 0;
};

// The prices of a row of the template layout and its tiers at member level `level`
// (0 原参数价格 to 5 五星客户).
RowPrices rowPrices(const QStringList& layoutCells, const RowTiers& tiers, int level);
// The same for a row's prices read before.
RowPrices rowPrices(const RowCells& cells, const QList<double>& tierWeights, int level);
// Only the prices that a parcel of the weight shows and pays, the others left out:
// the fee page prices thousands of rows at every calculation, each for one weight.
RowPrices rowPrices(const RowCells& cells, const QList<double>& tierWeights, int level,
                    double weight);
// The fee and its breakdown for a parcel of a weight not above 50 KG, each amount
// rendered as the seller sees it, the fee rounded half up to 0.01 元.
Quote quotePrices(const RowPrices& prices, double weight);
// The fee of quotePrices as a number, rounded to the cent, without rendering the
// breakdown; none when a price the parcel needs is missing.
std::optional<double> feeOf(const RowPrices& prices, double weight);
// The fee of quotePrices as the seller sees it.
QString feeText(const RowPrices& prices, double weight);

// The first-weight price of a quote with tiers: the tier's title and its price,
// "2KG内价格 4.5".
QString tierPriceText(double upToKg, const QString& price);
// Whether a quote's first-weight price is such a text.
bool isTierPriceText(const QString& firstPrice);

} // namespace fee
