#include "import/PreviewColumns.h"

#include "core/RegionTable.h"
#include "core/TemplateLayout.h"
#include "ui/ReportList.h"

namespace {

constexpr int kMatchWidth = 40;
constexpr int kPreviewWidth = 90;

// The titles of the 34 columns added by the preview step: the template's columns
// from the 20-30 KG surcharge to the last level increment.
const QStringList& previewTitles() {
    static const QStringList titles =
        layout::columnNames().mid(layout::kFee20To30, layout::kArrival - layout::kFee20To30);
    return titles;
}

// Where a run of columns with these titles starts, or -1 when the list has none.
int findColumns(const ReportList& list, const QStringList& titles) {
    const QStringList present = list.columnTitles();
    for (qsizetype start = 0; start + titles.size() <= present.size(); ++start)
        if (present.mid(start, titles.size()) == titles)
            return int(start);
    return -1;
}

// The columns at `position` or, when the list already has them, where they are.
int ensureColumns(ReportList& list, const QStringList& titles, int position, int width) {
    const int found = findColumns(list, titles);
    if (found >= 0)
        return found;
    // A position beyond the last column appends, so the block starts there.
    const int start = std::min(position, list.columnCount());
    for (int i = 0; i < titles.size(); ++i)
        list.insertColumnAt(start + i, titles[i], width);
    return start;
}

} // namespace

void matchRegions(ReportList& preview) {
    const int provinceColumn =
        ensureColumns(preview, {layout::kProvinceColumn, layout::kCityLevelColumn},
                      layout::kProvince, kMatchWidth);
    for (int row = 0; row < preview.rowCount(); ++row) {
        const std::optional<Region> region = regionFor(preview.cell(row, layout::kRegion));
        preview.setCell(row, provinceColumn, region ? region->province : QString());
    }
}

void addPreviewColumns(ReportList& preview, const PreviewValues& values) {
    const QStringList& titles = previewTitles();
    const int start = ensureColumns(preview, titles, layout::kFee20To30, kPreviewWidth);
    QStringList cells{values.fee20To30, values.fee30To50, values.otherFee, values.contact};
    while (cells.size() < titles.size())
        cells << layout::kNoAmount;
    for (int row = 0; row < preview.rowCount(); ++row)
        for (int i = 0; i < cells.size(); ++i)
            preview.setCell(row, start + i, cells[i]);
}

bool isPreviewColumn(const QString& title) {
    return previewTitles().contains(title);
}
