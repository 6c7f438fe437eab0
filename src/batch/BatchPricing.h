#pragma once

#include "batch/SheetColumns.h"
#include "core/BillingWeight.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ReportList;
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

// The named templates of the store, in the order named. Throws StorageError.
QList<PriceTemplate> readTemplates(const TemplateStore& store, const QStringList& names);

// A result table with its summary, as the page shows it and the exports write it.
struct BatchTable {
    QStringList titles;
    QList<QStringList> rows;
    // The columns of weights and amounts: numbers in an exported workbook.
    QList<int> numberColumns;
    // Per row: the row needs the seller's eye (a bill row whose status is not 一致).
    QList<bool> flagged;
    // Summary lines under the table, each a subject followed by names and figures.
    QList<QStringList> summary;
};

// How the orders are priced: the member level (0 原参数价格 to 5 五星客户) and the
// billing weight, with the volume from the sheet's volume column.
struct PricingOptions {
    int level = 0;
    fee::BillingWeight billing;
};

// Told how many rows are done of how many; gives false to stop the work.
using Progress = std::function<bool(int done, int total)>;

// The column of a quote table that holds the first template's fee, after 城市.
inline constexpr int kFirstFeeColumn = 5;

// Quote mode: per order 序号, 收货地址, 重量, 省区, 城市, the fee of each template
// (or why it has none: 缺少价格 where the template's price for the order is empty or
// no number, 重量无法读取 for an empty, negative or unreadable weight),
// 最低运费快递 and 最低运费; a summary line per template with
// the orders it can price and their total, and a last line with the total when
// each order goes to its cheapest template. Nothing when stopped.
std::optional<BatchTable> quoteOrders(const QList<QStringList>& rows, const SheetColumns& columns,
                                      const QList<PriceTemplate>& templates,
                                      const PricingOptions& options, const Progress& progress = {});

// Check mode: per bill row 运单号, 收货地址, 重量, 省区, 城市, 应收运费, 账单运费,
// 差额 (billed − expected) and 状态 (一致, 多收, 少收 beyond 0.01, or why the row
// cannot be checked: 模板缺少价格, 重量无法读取, 账单运费无法读取 …); a summary line with the rows
// checked, the rows that differ, the sums overcharged and undercharged and the rows that could not
// be checked.
std::optional<BatchTable> checkBill(const QList<QStringList>& rows, const SheetColumns& columns,
                                    const PriceTemplate& billTemplate,
                                    const PricingOptions& options, const Progress& progress = {});

// The table with its flagged rows alone.
BatchTable flaggedOnly(const BatchTable& table);

// Shows the table's rows in a list: its columns titled, the address wide.
void showTable(const BatchTable& table, ReportList& list);

// A summary line as one text: 申通快递：可计算订单数 3，运费合计 30.
QString summaryText(const QStringList& line);

} // namespace batch
