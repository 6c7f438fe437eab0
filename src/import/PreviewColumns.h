#pragma once

#include <QString>

class ReportList;

// Width of the sheet's own columns in the preview list.
inline constexpr int kPreviewSheetColumnWidth = 50;

// What the seller typed on the page for every row of a new template.
struct PreviewValues {
    QString fee20To30;
    QString fee30To50;
    QString otherFee;
    QString contact;
};

// Step 2: the columns "省区" and "市等级" (width 40) at positions 2 and 3, the
// province filled from the region table for the region in column 1 of each row
// (empty when no region matches), the city level empty. A list that already has
// the two columns gets its provinces looked up again instead of a second pair.
void matchRegions(ReportList& preview);

// Step 4: the 34 columns from "二十至三十KG手续费" to "五星客户其他手续费" (width 90)
// at positions 6 to 39, each row holding the typed surcharges, other fee and
// contact as typed and "0" for every level increment. A list that already has the
// 34 columns gets their contents written again instead of a second set.
void addPreviewColumns(ReportList& preview, const PreviewValues& values);
// Whether the title is one of the 34 columns addPreviewColumns adds.
bool isPreviewColumn(const QString& title);
