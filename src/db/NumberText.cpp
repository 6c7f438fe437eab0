/*
 * Converts between text and numbers, with invalid or non-finite input becoming 0 or "0".
 */
#include "db/NumberText.h"

#include <algorithm>
#include <cmath>

namespace numbers {

double toNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is not a number, and text that reads as infinity or NaN, both give 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString numberText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // 15 significant digits drop the noise of binary fractions (0.30000000000000004).
    const double rounded = QString::number(value, 'g', 15).toDouble();
    if (rounded == 0.0)
        return QStringLiteral("0");
    // Keeps 15 significant digits: 0.5 has floor(log10)=-1 and so gets 15 decimals; 1234.5 gets
    // 11; a value of 1e14 or more gets none.
    QString text = QString::number(
        rounded, 'f', std::max(0, 14 - int(std::floor(std::log10(std::fabs(rounded))))));
    // Zeros are stripped only after a decimal point, so "100" keeps its zeros, while "2.500000"
    // gives "2.5".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace numbers
