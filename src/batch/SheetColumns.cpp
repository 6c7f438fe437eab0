/*
 * Finds which column of a sheet holds each role and says what a sheet lacks for a mode.
 * recogniseColumns turns every header into its comparable form, then matches it against the shared
 * roleTitles table in two passes: whole titles first, then keywords. A column is marked taken once
 * it is given a role, so it cannot be given another. missingColumns reads the resulting
 * SheetColumns, and roleName gives the texts that it and the drop-downs show.
 */
#include "batch/SheetColumns.h"

#include "batch/BatchTexts.h"

#include <QRegularExpression>

namespace batch {

namespace {

// One role's match table; where two roles could claim a column, the role that comes first in
// roleTitles gets it.
struct RoleTitles {
    Role role;
    QStringList titles;   // whole titles, in the order of preference
    QStringList keywords; // words a longer title of the role holds
};

// The titles are compared without blanks, in lower case.
const QList<RoleTitles>& roleTitles() {
    // Built once and shared by every call. The role order here is the order both passes try the
    // roles in. The entries must already be in comparable form, lower case and without blanks,
    // which is why the weight title is "kg" and not "KG".
    static const QList<RoleTitles> titles{
        {Role::Address,
         {QStringLiteral("收货地址"), QStringLiteral("收件地址"), QStringLiteral("地址"),
          QStringLiteral("目的地"), QStringLiteral("收货人地址"), QStringLiteral("收件人地址"),
          QStringLiteral("详细地址"), QStringLiteral("目的地址"), QStringLiteral("到达地"),
          QStringLiteral("省市区")},
         {QStringLiteral("地址")}},
        {Role::Province,
         {QStringLiteral("省份"), QStringLiteral("省"), QStringLiteral("省区"),
          QStringLiteral("收货省份"), QStringLiteral("收件省份"), QStringLiteral("目的省份")},
         {}},
        {Role::City,
         {QStringLiteral("城市"), QStringLiteral("市"), QStringLiteral("收货城市"),
          QStringLiteral("收件城市"), QStringLiteral("目的城市")},
         {}},
        {Role::Weight,
         {QStringLiteral("重量"), QStringLiteral("计费重量"), QStringLiteral("实际重量"),
          QStringLiteral("kg"), QStringLiteral("结算重量"), QStringLiteral("包裹重量"),
          QStringLiteral("毛重")},
         {QStringLiteral("重量")}},
        {Role::Billed,
         {QStringLiteral("运费"), QStringLiteral("费用"), QStringLiteral("金额"),
          QStringLiteral("应付"), QStringLiteral("应付金额"), QStringLiteral("快递费"),
          QStringLiteral("运费金额"), QStringLiteral("结算金额"), QStringLiteral("总运费")},
         {QStringLiteral("运费")}},
        {Role::Volume,
         {QStringLiteral("体积"), QStringLiteral("立方米"), QStringLiteral("方数")},
         {QStringLiteral("体积")}},
        {Role::Waybill,
         {QStringLiteral("运单号"), QStringLiteral("快递单号"), QStringLiteral("运单编号"),
          QStringLiteral("物流单号"), QStringLiteral("单号")},
         {QStringLiteral("单号")}},
        {Role::Courier,
         {QStringLiteral("快递公司"), QStringLiteral("快递"), QStringLiteral("物流公司"),
          QStringLiteral("承运商"), QStringLiteral("快递名称")},
         {QStringLiteral("快递公司"), QStringLiteral("物流公司")}},
    };
    return titles;
}

// A title as compared: no blanks, no unit in brackets, lower case.
QString comparable(const QString& title) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Only a bracketed group at the very end is dropped, and half- and full-width brackets may be
    // mixed. Blanks go first, so "重量 (kg)" becomes "重量(kg)" and then "重量"; "(kg)重量" keeps its
    // brackets.
    static const QRegularExpression unit(QStringLiteral("[(（][^()（）]*[)）]$"));
    QString text = title;
    text.remove(blanks);
    text.remove(unit);
    return text.toLower();
}

} // namespace

QString roleName(Role role) {
    switch (role) {
    case Role::Address:
        return texts::kRoleAddress;
    case Role::Province:
        return texts::kRoleProvince;
    case Role::City:
        return texts::kRoleCity;
    case Role::Weight:
        return texts::kRoleWeight;
    case Role::Billed:
        return texts::kRoleBilled;
    case Role::Volume:
        return texts::kRoleVolume;
    case Role::Waybill:
        return texts::kRoleWaybill;
    case Role::Courier:
        return texts::kRoleCourier;
    }
    // Reached only for a value that is none of the named roles; the name is then empty.
    return {};
}

SheetColumns recogniseColumns(const QStringList& headers) {
    QStringList titles;
    for (const QString& header : headers)
        titles << comparable(header);
    SheetColumns columns;
    QList<bool> taken(titles.size(), false);
    // Gives the role the leftmost untaken column that matches, marks it taken and reports success;
    // no match leaves the role at -1.
    auto take = [&](Role role, auto matches) {
        for (qsizetype column = 0; column < titles.size(); ++column) {
            if (!taken[column] && matches(titles[column])) {
                taken[column] = true;
                columns[role] = int(column);
                return true;
            }
        }
        return false;
    };
    // Whole titles first, in the order of preference, for every role; only then the
    // longer titles, so that 地址 is never taken by 收货人详细地址 before 收货地址.
    for (const RoleTitles& role : roleTitles())
        for (const QString& title : role.titles)
            if (take(role.role, [&](const QString& text) { return text == title; }))
                break;
    // The keyword pass runs only for roles still at -1. With headers 收货人详细地址 and 重量（kg）, the first
    // pass gives 重量 column 1; no address title matches whole, so the keyword 地址 takes column 0
    // here.
    for (const RoleTitles& role : roleTitles())
        if (columns[role.role] < 0)
            for (const QString& keyword : role.keywords)
                if (take(role.role, [&](const QString& text) { return text.contains(keyword); }))
                    break;
    return columns;
}

QString missingColumns(const SheetColumns& columns, Mode mode) {
    QStringList missing;
    // A destination counts as present when any one of address, province or city was found, so a
    // sheet with only a city column passes.
    if (columns[Role::Address] < 0 && columns[Role::Province] < 0 && columns[Role::City] < 0)
        missing << texts::kAddressRoles;
    if (columns[Role::Weight] < 0)
        missing << roleName(Role::Weight);
    if (mode == Mode::Check && columns[Role::Billed] < 0)
        missing << roleName(Role::Billed);
    return missing.isEmpty() ? QString()
                             : texts::kMissingColumns.arg(missing.join(texts::kRoleSeparator));
}

} // namespace batch
