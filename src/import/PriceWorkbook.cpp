#include "import/PriceWorkbook.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/WeightText.h"
#include "import/NewTemplateTexts.h"
#include "import/RequiredColumns.h"
#include "ui/ReportList.h"
#include "workbook/WorkbookFormats.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

namespace texts = newtemplate::texts;

// The names of the workbook kinds whose content is never text.
const QStringList kWorkbookSuffixes{QStringLiteral("xls"), QStringLiteral("xlsx"),
                                    QStringLiteral("ods")};

// Whether the readers took the file for comma-separated text.
bool holdsText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return workbook::isCommaSeparated(file.read(workbook::kKindBytes));
}

// Whether the sheet, taken through the steps of the page, gives a template that
// can price a parcel; its headers decide, so its rows are left out.
bool isPriceList(const SheetData& sheet) {
    if (!sheet.refusal.isEmpty())
        return false;
    ReportList preview;
    showTemplatePreview(preview, {sheet.name, sheet.headers, {}, {}}, {});
    return !missingColumns(preview.columnTitles());
}

void refuseTextUnderWorkbookName(const QString& path, const QList<SheetData>& sheets) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!kWorkbookSuffixes.contains(suffix) || !holdsText(path))
        return;
    if (sheets.size() == 1 && isPriceList(sheets.first()))
        return;
    throw readFailed(path, texts::kTextUnderWorkbookName.arg(QLatin1Char('.') + suffix));
}

// Whether a header is taken for another: the database ignores the case of ASCII
// letters in column names.
bool sameTitle(const QString& a, const QString& b) {
    return statements::foldAsciiCase(a) == statements::foldAsciiCase(b);
}

// "原ID", or "原ID2", "原ID3" … when the headers hold it already.
QString freeIdTitle(const QStringList& headers) {
    QString title = texts::kSheetIdColumn;
    for (int number = 2; std::any_of(headers.begin(), headers.end(),
                                     [&](const QString& h) { return sameTitle(h, title); });
         ++number)
        title = texts::kSheetIdColumn + QString::number(number);
    return title;
}

// The sheet's own ID columns go, under titles of their own, after its other
// columns: the template's ID column holds the program's running numbers, and the
// sheet's first other column stays where the region matching reads the region.
void keepSheetIds(SheetData& sheet) {
    const qsizetype last = sheet.headers.size() - 1;
    qsizetype column = 0;
    for (qsizetype seen = 0; seen <= last; ++seen) {
        if (!sameTitle(sheet.headers[column], layout::kIdColumn)) {
            ++column;
            continue;
        }
        sheet.headers[column] = freeIdTitle(sheet.headers);
        sheet.headers.move(column, last);
        for (QStringList& row : sheet.rows)
            row.move(column, last);
    }
}

// The typed fees as the maintenance page's boxes take them: numbers as read ("８元"
// gives "8") or empty; anything else throws StorageError naming the fee.
PreviewValues checkedFees(const PreviewValues& typed) {
    return {fee::checkedTypedPrice(layout::kFee20To30Column, typed.fee20To30),
            fee::checkedTypedPrice(layout::kFee30To50Column, typed.fee30To50),
            fee::checkedTypedPrice(layout::kOtherFeeColumn, typed.otherFee), typed.contact};
}

// Step 4 with the fees checked: the tier columns arranged, then the values added
// unless the tiers cannot be ordered.
TierArrangement addTypedValues(ReportList& preview, const PreviewValues& values) {
    const TierArrangement tiers = arrangeTierColumns(preview);
    if (!tiers.refusal)
        addPreviewColumns(preview, values);
    return tiers;
}

QList<SheetData> priceSheets(const QString& path, QList<SheetData> sheets) {
    for (SheetData& sheet : sheets)
        keepSheetIds(sheet);
    refuseTextUnderWorkbookName(path, sheets);
    return sheets;
}

} // namespace

SheetData readListedPriceSheet(const QString& path, const QString& sheetName) {
    return priceSheets(path, {readListedSheet(path, sheetName, SheetUse::Template)}).first();
}

SheetData readPriceSheet(const QString& path, const std::optional<QString>& sheetName) {
    return priceSheets(path, {sheetToRead(path, sheetName, SheetUse::Template)}).first();
}

TierArrangement showTemplatePreview(ReportList& preview, const SheetData& sheet,
                                    const PreviewValues& values) {
    const PreviewValues fees = checkedFees(values);
    showSheet(preview, sheet, kPreviewSheetColumnWidth);
    matchRegions(preview);
    return addTypedValues(preview, fees);
}

TierArrangement previewTemplate(ReportList& preview, const PreviewValues& values) {
    return addTypedValues(preview, checkedFees(values));
}
