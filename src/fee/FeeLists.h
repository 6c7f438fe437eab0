#pragma once

#include "core/TemplateLayout.h"

class ReportList;

// The two lists of the fee query page: the match list (the matching template rows)
// and the result list (one priced row per match).
namespace fee {

// Match list: the 41 template fields in table order, then the template's name.
inline constexpr int kMatchTemplateColumn = layout::kColumnCount;
inline constexpr int kMatchColumnCount = layout::kColumnCount + 1;

// Result list columns. The breakdown columns (first price to contact) are hidden;
// the detail text shows them.
namespace result {
inline constexpr int kCourier = 0;
inline constexpr int kDestination = 1;
inline constexpr int kFee = 2;
inline constexpr int kFirstPrice = 3;
inline constexpr int kExtraPrice = 4;
inline constexpr int kRangeFee = 5;
inline constexpr int kOtherFee = 6;
inline constexpr int kContact = 7;
inline constexpr int kArrival = 8;
inline constexpr int kColumnCount = 9;
} // namespace result

// Makes the list an empty match list: its 42 titled columns and no rows.
void setUpMatchList(ReportList& matchList);
// Makes the list an empty result list: its 9 titled columns and no rows.
void setUpResultList(ReportList& results);

} // namespace fee
