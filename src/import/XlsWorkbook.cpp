/*
 * Reads an Excel 97–2003 workbook through freexl into grids of cell texts. A first pass takes
 * every sheet's name and dimensions, sets those of unwanted sheets to zero and sums the rows for
 * progress. A second pass selects each sheet with rows again and reads every cell into full-width
 * row lists. XlsHandle closes the freexl handle on every exit, including throws, and any freexl
 * error throws the same ReadFailure.
 */
#include "import/WorkbookFormats.h"

#include "db/NumberText.h"

#include <QFile>
#include <freexl.h>

namespace workbook {

namespace {

// Closes a freexl handle when it leaves scope.
class XlsHandle {
public:
    explicit XlsHandle(const QString& path) {
        // The path goes to freexl in the local file-name encoding; the status is kept for
        // isOpen().
        status = freexl_open(QFile::encodeName(path).constData(), &handle);
    }
    ~XlsHandle() {
        if (handle)
            freexl_close(handle);
    }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;

    // freexl reports success with no handle for some workbooks it cannot read
    // (an empty text in the shared strings, encryption), so both are checked.
    bool isOpen() const { return status == FREEXL_OK && handle; }
    const void* get() const { return handle; }

private:
    const void* handle = nullptr;
    int status = FREEXL_OK;
};

QString cellText(const FreeXL_CellValue& value) {
    // Integers print as plain decimals and doubles go through numberText(); text and date kinds
    // arrive as UTF-8. Any other kind, such as an empty cell, gives an empty text.
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numbers::numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // freexl gives texts in UTF-8 and dates already as YYYY-MM-DD, HH:MM:SS.
        return QString::fromUtf8(value.value.text_value);
    default:
        return {};
    }
}

const ReadFailure kUnreadable{QStringLiteral("文件已损坏，或不是可以读取的 .xls 文档")};

} // namespace

QList<Grid> readXls(const QString& path, const SheetFilter& wanted, const ReadProgress& progress) {
    const XlsHandle xls(path);
    if (!xls.isOpen())
        throw kUnreadable;
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        throw kUnreadable;

    struct Dimensions {
        unsigned int rows = 0;
        unsigned short columns = 0;
    };
    QList<Grid> sheets;
    QList<Dimensions> sizes;
    int totalRows = 0;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        const char* name = nullptr;
        Dimensions size;
        if (freexl_get_worksheet_name(xls.get(), index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.get(), &size.rows, &size.columns) != FREEXL_OK)
            throw kUnreadable;
        // An unwanted sheet is still listed, by name and without cells, so the list keeps workbook
        // order.
        sheets.append({QString::fromUtf8(name), {}});
        if (!wanted(sheets.last().name))
            size = {};
        sizes.append(size);
        totalRows += int(size.rows);
    }

    int rowsDone = 0;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        const Dimensions size = sizes[index];
        // Unwanted sheets and sheets freexl reports as empty keep no cells.
        if (size.rows == 0)
            continue;
        // Selected again because the first pass left the last sheet active.
        if (freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK)
            throw kUnreadable;
        QList<QStringList>& cells = sheets[index].cells;
        cells.reserve(size.rows);
        for (unsigned int row = 0; row < size.rows; ++row) {
            QStringList texts;
            texts.reserve(size.columns);
            // Each row holds exactly size.columns texts, with empty cells as empty texts: a 3-by-4
            // sheet gives 3 lists of 4.
            for (unsigned short column = 0; column < size.columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.get(), row, column, &value) != FREEXL_OK)
                    throw kUnreadable;
                texts << cellText(value);
            }
            cells.append(std::move(texts));
            // Rows are counted only when a callback is given; with 1000 rows in total, progress is
            // reported at 256, 512 and 768, not at the end.
            if (progress && ++rowsDone % 256 == 0)
                progress(rowsDone, totalRows);
        }
    }
    return sheets;
}

} // namespace workbook
