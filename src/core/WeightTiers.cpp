/*
 * Converts between tier weights and tier column titles. tierColumnTitle appends the suffix to the
 * weight as numberText writes it. tierWeight matches that form with a pattern and keeps only
 * positive weights. weightTiers scans the columns after the layout ones and orders the tiers it
 * finds by weight.
 */
#include "core/WeightTiers.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"

#include <QRegularExpression>
#include <algorithm>

namespace layout {

namespace {
const QString kTierSuffix = QStringLiteral("KG内价格");
} // namespace

QString tierColumnTitle(double kg) {
    return numbers::numberText(kg) + kTierSuffix;
}

std::optional<double> tierWeight(const QString& columnTitle) {
    // A plain decimal, or one with the exponent numberText keeps for a huge weight.
    static const QRegularExpression title(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?(?:e\\+[0-9]+)?)") +
                                          QRegularExpression::escape(kTierSuffix) +
                                          QStringLiteral("$"));
    const QRegularExpressionMatch match = title.match(columnTitle);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern admits "0KG内价格" and "0.0KG内价格", so a zero weight is screened out below.
    const double kg = match.captured(1).toDouble();
    if (kg <= 0)
        return std::nullopt;
    return kg;
}

QList<WeightTier> weightTiers(const QStringList& columnTitles) {
    QList<WeightTier> tiers;
    // Scanning starts at kColumnCount, so a layout column is never taken for a tier, even if its
    // title has the tier form.
    for (qsizetype column = kColumnCount; column < columnTitles.size(); ++column)
        if (const std::optional<double> kg = tierWeight(columnTitles[column]))
            tiers.append({*kg, int(column)});
    // A stable sort keeps table order between columns of equal weight.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const WeightTier& a, const WeightTier& b) { return a.upToKg < b.upToKg; });
    return tiers;
}

} // namespace layout
