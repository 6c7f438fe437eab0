#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Where an address or a template row's 地区 lies: a province-level region
// (province, municipality or autonomous region) of the region table and, where
// one is named, a city of it.
namespace places {

struct Place {
    int province = -1; // the position of the province's own row in the region table
    int city = -1;     // the first row of the city in the region table, or -1
    bool isKnown() const { return province >= 0; }
};

// Whether a place is a province alone, as a template row's 地区 "江苏" is.
inline bool isProvinceAlone(const Place& place) {
    return place.isKnown() && place.city < 0;
}

// The province name of a place, empty for an unknown place.
QString provinceName(const Place& place);
// The city name of a place, empty when it names no city.
QString cityName(const Place& place);

// Reads a text as the region table names places, from left to right, each time the
// longest name that begins there (马鞍山 is not 鞍山, 海南藏族 is not 海南):
// - the province is the first province-level name;
// - the city is the first city of that province named after it (where none follows,
//   one named before it), or the province's own name followed by 市 when a city
//   bears it (吉林市);
// - without a province name, the first city named, and its province.
// So 北京市朝阳区 is 北京 (朝阳 is a city of 辽宁), 江苏省南京市 is 江苏 / 南京.
Place resolvePlace(QStringView text);

// resolvePlace for many texts, each distinct text read once.
class PlaceCache {
public:
    const Place& place(const QString& text);

private:
    QHash<QString, Place> places;
};

// The row a template gives each place: the first row (table order) whose 地区 is the
// place's city; without one, the first row whose 地区 is its province alone.
class TemplateRows {
public:
    // The template's 地区 texts in table order.
    explicit TemplateRows(const QStringList& regions);
    // The row for the place, or -1 when the template has none.
    int rowFor(const Place& place) const;

private:
    QHash<int, int> cityRows;
    QHash<int, int> provinceRows;
};

} // namespace places
