#pragma once

#include <QString>
#include <QStringList>
#include <array>

// Which column of an order sheet or a bill holds what, found by the header titles
// and corrected by the seller.
namespace batch {

enum class Role { Address, Province, City, Weight, Billed, Volume, Waybill, Courier };
inline constexpr int kRoleCount = 8;

// What the table is made for: the fee of every template per order, or a courier's
// bill checked against its template.
enum class Mode { Quote, Check };

struct SheetColumns {
    std::array<int, kRoleCount> columns{-1, -1, -1, -1, -1, -1, -1, -1};
    int operator[](Role role) const { return columns[std::size_t(role)]; }
    int& operator[](Role role) { return columns[std::size_t(role)]; }
};

// The name of a role in the drop-downs and messages.
QString roleName(Role role);

// The column of each role among the headers, -1 where none is recognised: a title
// of the role (收货地址, 收件地址, 地址, 目的地 …; 重量, 计费重量, 实际重量, KG …;
// 运费, 费用, 金额, 应付 …; 体积 …; 运单号, 快递单号 …; 快递公司, 快递 …), blanks
// and a unit in brackets ignored (重量（kg）), else a title holding the role's word
// (收货人详细地址). No column serves two roles.
SheetColumns recogniseColumns(const QStringList& headers);

// The line telling the seller what the sheet lacks for the mode (a destination and
// a weight, and in check mode the billed amount), or empty when it has them.
QString missingColumns(const SheetColumns& columns, Mode mode);

} // namespace batch
