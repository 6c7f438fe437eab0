/*
 * Prices matched template rows at one parcel weight and hands them to the result list without
 * copying their texts. calculateFees clears the results, lets checkCharged validate the inputs and
 * derive the charged weight, then asks the MatchSource for each key's prices at the member level.
 * Each key and its prices go into PricedMatches, which renders a cell's text only when asked. The
 * result list receives it with keys that are positions in its rows vector. The ReportList overload
 * first copies the list into ListedMatches, keyed by row position.
 */
#include "fee/FeeCalculation.h"

#include "core/TemplateLayout.h"
#include "fee/FeeLists.h"

#include <vector>

namespace fee {

namespace {

// The priced matches as the result list shows them: the numbers of each, its text
// rendered only for the cells a view or a caller asks for.
class PricedMatches : public RowSource {
public:
    // The prices are computed once, at calculation; every price cell is rendered from them later.
    struct Priced {
        qint64 matchKey;
        RowPrices prices;
    };

    PricedMatches(std::shared_ptr<const MatchSource> matches, double weight)
        : matches(std::move(matches))
        , weight(weight) {}

    // The key is an index into rows, as calculateFees handed it to the result list. The courier,
    // destination, contact and arrival cells read through to the match, and each price cell call
    // runs quotePrices anew.
    QString cell(qint64 key, int column) const override {
        const Priced& priced = rows[size_t(key)];
        switch (column) {
        case result::kCourier:
            return matches->cell(priced.matchKey, kMatchTemplateColumn);
        case result::kDestination:
            return matches->cell(priced.matchKey, layout::kRegion);
        case result::kContact:
            return matches->cell(priced.matchKey, layout::kContact);
        case result::kArrival:
            return matches->cell(priced.matchKey, layout::kArrival);
        case result::kFee:
            return feeText(priced.prices, weight);
        case result::kFirstPrice:
            return quotePrices(priced.prices, weight).firstPrice;
        case result::kExtraPrice:
            return quotePrices(priced.prices, weight).extraPrice;
        case result::kRangeFee:
            return quotePrices(priced.prices, weight).rangeFee;
        case result::kOtherFee:
            return quotePrices(priced.prices, weight).otherFee;
        default:
            return {};
        }
    }

    // Filled by calculateFees before the list receives this source; each index is a result row
    // key.
    std::vector<Priced> rows;

private:
    // Shared ownership keeps the match source alive for as long as the result list holds this
    // source.
    const std::shared_ptr<const MatchSource> matches;
    const double weight;
};

// The rows of a match list that holds its cells, copied once for a calculation.
class ListedMatches : public MatchSource {
public:
    ListedMatches(const ReportList& matchList, const MatchTiers& tiersOf) {
        rows.reserve(matchList.rowCount());
        for (int row = 0; row < matchList.rowCount(); ++row)
            rows.append({matchList.rowCells(row), tiersOf ? tiersOf(row) : RowTiers{}});
    }
    // A column past the copied row's cells reads as empty text.
    QString cell(qint64 key, int column) const override { return rows[key].cells.value(column); }
    RowPrices prices(qint64 key, int level, double weight) const override {
        const Listed& listed = rows[key];
        // The row is priced from its copied cells together with its own tier prices and tier
        // weights.
        return rowPrices(TextCells(listed.cells, listed.tiers.prices), listed.tiers.weights, level,
                         weight);
    }

private:
    struct Listed {
        QStringList cells;
        RowTiers tiers;
    };
    QList<Listed> rows;
};

} // namespace

FeeOutcome calculateFees(std::shared_ptr<const MatchSource> matches, const QList<qint64>& keys,
                         const QString& weightText, int level, ReportList& results,
                         const BillingWeight& billing, const QString& volumeText) {
    // Cleared first, so every outcome other than Calculated leaves the result list empty.
    results.clearRows();
    Weight parcel{};
    double weight = 0;
    const FeeOutcome outcome =
        checkCharged(weightText, level, readVolume(volumeText), billing, parcel, weight);
    if (outcome != FeeOutcome::Calculated)
        return outcome;
    auto priced = std::make_shared<PricedMatches>(matches, weight);
    priced->rows.reserve(size_t(keys.size()));
    QList<qint64> rowKeys;
    rowKeys.reserve(keys.size());
    // The result keys are positions in rows, not match keys. For example, keys {7, 2} give result
    // keys {0, 1}, and rows[0] holds match 7.
    for (const qint64 key : keys) {
        rowKeys << qint64(priced->rows.size());
        priced->rows.push_back({key, matches->prices(key, level, weight)});
    }
    results.showSourceRows(std::move(priced), rowKeys);
    return FeeOutcome::Calculated;
}

FeeOutcome calculateFees(const ReportList& matchList, const QString& weightText, int level,
                         ReportList& results, const BillingWeight& billing,
                         const QString& volumeText, const MatchTiers& tiersOf) {
    // Each key is simply the row's position in the match list.
    QList<qint64> keys(matchList.rowCount());
    for (int row = 0; row < matchList.rowCount(); ++row)
        keys[row] = row;
    return calculateFees(std::make_shared<const ListedMatches>(matchList, tiersOf), keys,
                         weightText, level, results, billing, volumeText);
}

} // namespace fee
