#pragma once

#include "batch/SheetColumns.h"
#include "core/BillingWeight.h"
#include "ui/ReportList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TemplateStore;

// Pricing a whole order sheet with every template, and checking a courier's bill
// against its template, by the fee rule of the fee page.
namespace batch {

// A template as priced here: its name, its rows in the template layout each
// followed by its tier prices, and the weights of its tiers, rising.
struct PriceTemplate {
    QString name;
    QList<QStringList> rows;
    QList<double> tierWeights = {};
};

// The named templates of the store, in the order named; `goOn` is asked before each
// one, and when it says no the templates read so far are given. Throws StorageError.
QList<PriceTemplate> readTemplates(const TemplateStore& store, const QStringList& names,
                                   const std::function<bool()>& goOn = {});

// How the orders are priced: the member level (0 原参数价格 to 5 五星客户) and the
// billing weight, with the volume from the sheet's volume column.
struct PricingOptions {
    int level = 0;
    fee::BillingWeight billing;
};

// The column of a quote table that holds the first template's fee, after 城市.
inline constexpr int kFirstFeeColumn = 5;

// A row of a result table: its cells, and whether it needs the seller's eye (a bill
// row whose status is not 一致).
struct TableRow {
    QStringList cells;
    bool flagged = false;
};

// The result table of a sheet, made one row at a time, so that neither the sheet's
// rows nor the table's need be held together: each row is made from its sheet row
// when it is written or shown, and only the summary grows as rows are counted in.
//
// Quote mode (every template): per order 序号, 收货地址, 重量, 省区, 城市, the fee of
// each template (or why it has none: 缺少价格 where the template's price for the
// order is empty or no number, 重量无法读取 for an empty, negative or unreadable
// weight), 最低运费快递 and 最低运费; a summary line per template with the orders it
// can price and their total, and a last line with the total when each order goes to
// its cheapest template.
//
// Check mode (the bill's template, the first given): per bill row 运单号, 收货地址,
// 重量, 省区, 城市, 应收运费, 账单运费, 差额 (billed − expected) and 状态 (一致, 多收,
// 少收 beyond 0.01, or why the row cannot be checked: 模板缺少价格, 重量无法读取,
// 账单运费无法读取 …); a summary line with the rows checked, the rows that differ,
// the sums overcharged and undercharged and the rows that could not be checked.
class SheetPricer {
public:
    SheetPricer(Mode mode, const SheetColumns& columns, QList<PriceTemplate> templates,
                const PricingOptions& options);
    ~SheetPricer();
    SheetPricer(const SheetPricer&) = delete;
    SheetPricer& operator=(const SheetPricer&) = delete;

    const QStringList& titles() const { return tableTitles; }
    // The columns of weights and amounts: numbers in an exported workbook.
    const QList<int>& numberColumns() const { return amountColumns; }

    // The table's row of a sheet row; `number` is its 1-based place in the sheet.
    TableRow row(const QStringList& sheetRow, int number);
    // The same, counted in the summary.
    TableRow add(const QStringList& sheetRow, int number);
    // Summary lines of the rows added, each a subject followed by names and figures.
    QList<QStringList> summary() const;

private:
    class Pricing;
    TableRow make(const QStringList& sheetRow, int number, bool counted);

    std::unique_ptr<Pricing> pricing;
    QStringList tableTitles;
    QList<int> amountColumns;
};

// Shows these titles in a list: the address wide, the others alike.
QList<ReportColumn> tableColumns(const QStringList& titles);

// A summary line as one text: 申通快递：可计算订单数 3，运费合计 30.
QString summaryText(const QStringList& line);

} // namespace batch
