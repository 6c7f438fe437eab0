#pragma once

#include "SqliteRead.h"

#include "core/TemplateLayout.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

// The floor of a keystroke and its prices: what a plain C++ program does with rows
// it holds as std::string, with none of the program's own work. It scans the 地区
// of every row, kept side by side for the scan, for the destination's bytes, copies
// each matching row, and prices it at
// a member level for a weight up to 20 KG: the first-weight price (or, with tiers,
// the last tier below the weight) and the additional-weight price per further KG,
// each plus the level's increment, then the other fee, rounded to the cent and
// rendered as the fee's text.
struct PlainResult {
    std::vector<std::string> match;
    std::string fee;
};

inline double plainNumber(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

inline std::vector<PlainResult> plainKeystroke(const std::vector<PlainTemplate>& templates,
                                               std::string_view destination, int level,
                                               double weight, int tiers) {
    std::vector<PlainResult> results;
    const auto increment = [level](const std::vector<std::string>& row, int j) {
        return plainNumber(row[size_t(layout::levelColumn(level, j))]);
    };
    for (const PlainTemplate& plain : templates) {
        for (size_t index = 0; index < plain.regions.size(); ++index) {
            if (plain.regions[index].find(destination) == std::string::npos)
                continue;
            const std::vector<std::string>& row = plain.rows[index];
            PlainResult& result = results.emplace_back();
            result.match = row;
            result.match.push_back(plain.name);
            const double extra = plainNumber(row[layout::kExtraWeight]) + increment(row, 1);
            // The tiers are 0.5, 1, 2, 3 … KG: a weight above the last pays its price and
            // the additional-weight price for every KG beyond.
            const double fee = tiers > 0
                                   ? plainNumber(row[size_t(layout::kColumnCount + tiers - 1)]) +
                                         increment(row, 0) + extra * (weight - (tiers - 1))
                                   : plainNumber(row[layout::kFirstWeight]) + increment(row, 0) +
                                         extra * (weight - 1);
            const double cents =
                std::round((fee + plainNumber(row[layout::kOtherFee])) * 100) / 100;
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, cents).ptr;
            result.fee.assign(text, end);
        }
    }
    return results;
}
