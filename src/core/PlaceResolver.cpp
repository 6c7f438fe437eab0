#include "core/PlaceResolver.h"

#include "core/RegionTable.h"

#include <QVarLengthArray>
#include <algorithm>

namespace places {

namespace {

// One name of the region table with every place it can mean: 吉林 is both a
// province and a city of it.
struct Name {
    QString text;
    int province = -1; // the province-level row of this name, or -1
    QList<int> cities; // the first row of this name in each province that has it
};

// The names of the region table, found by their first character, longest first.
class NameIndex {
public:
    NameIndex() {
        QHash<QString, qsizetype> namePositions;
        QHash<QString, int> provinceRows;
        for (int row = 0; row < regionCount(); ++row) {
            const Region region = regionAt(row);
            regions << region;
            auto position = namePositions.constFind(region.region);
            if (position == namePositions.cend()) {
                position = namePositions.insert(region.region, names.size());
                names.append(Name{region.region, -1, {}});
            }
            Name& name = names[*position];
            if (!region.code.startsWith(QLatin1String("J_City_"))) {
                name.province = row;
                provinceRows.insert(region.province, row);
            } else if (std::none_of(name.cities.cbegin(), name.cities.cend(), [&](int city) {
                           return regions[city].province == region.province;
                       })) {
                name.cities << row;
            }
        }
        for (const Name& name : names) {
            byFirst[name.text.front()] << &name;
            for (const int city : name.cities)
                cityProvinces.insert(city, provinceRows.value(regions[city].province, -1));
        }
        for (QList<const Name*>& candidates : byFirst)
            std::stable_sort(
                candidates.begin(), candidates.end(),
                [](const Name* a, const Name* b) { return a->text.size() > b->text.size(); });
    }

    // The longest name that begins at `position`, or null.
    const Name* nameAt(QStringView text, qsizetype position) const {
        const auto found = byFirst.constFind(text[position]);
        if (found == byFirst.cend())
            return nullptr;
        const QStringView rest = text.sliced(position);
        for (const Name* name : *found)
            if (rest.startsWith(name->text))
                return name;
        return nullptr;
    }

    int provinceOf(int city) const { return cityProvinces.value(city, -1); }
    const Region& region(int row) const { return regions[row]; }

private:
    QList<Region> regions;
    QList<Name> names;
    QHash<QChar, QList<const Name*>> byFirst;
    QHash<int, int> cityProvinces;
};

const NameIndex& nameIndex() {
    static const NameIndex index;
    return index;
}

// A name read in a text and the place right after it.
struct Token {
    const Name* name;
    qsizetype end;
};

// The city of the province among a name's cities, or -1.
int cityIn(const Name& name, int province) {
    const NameIndex& index = nameIndex();
    for (const int city : name.cities)
        if (index.provinceOf(city) == province)
            return city;
    return -1;
}

// The first city of the province among the tokens, or -1.
int firstCityIn(const Token* first, const Token* last, int province) {
    for (; first != last; ++first)
        if (const int city = cityIn(*first->name, province); city >= 0)
            return city;
    return -1;
}

} // namespace

QString provinceName(const Place& place) {
    return place.isKnown() ? nameIndex().region(place.province).province : QString();
}

QString cityName(const Place& place) {
    return place.city >= 0 ? nameIndex().region(place.city).region : QString();
}

Place resolvePlace(QStringView text) {
    const NameIndex& index = nameIndex();
    QVarLengthArray<Token, 16> tokens;
    for (qsizetype position = 0; position < text.size();) {
        const Name* name = index.nameAt(text, position);
        if (!name) {
            ++position;
            continue;
        }
        position += name->text.size();
        tokens.append(Token{name, position});
    }
    const Token* begin = tokens.cbegin();
    const Token* end = tokens.cend();
    const Token* province =
        std::find_if(begin, end, [](const Token& token) { return token.name->province >= 0; });
    if (province == end) {
        const Token* city = std::find_if(
            begin, end, [](const Token& token) { return !token.name->cities.isEmpty(); });
        if (city == end)
            return {};
        const int row = city->name->cities.first();
        return Place{index.provinceOf(row), row};
    }
    Place place{province->name->province, -1};
    // 吉林市: the province's name followed by 市 names its city of that name.
    if (province->end < text.size() && text[province->end] == u'市')
        place.city = cityIn(*province->name, place.province);
    // Else the first city of the province named after it, or, where none follows,
    // before it (南京 江苏).
    if (place.city < 0)
        place.city = firstCityIn(province + 1, end, place.province);
    if (place.city < 0)
        place.city = firstCityIn(begin, province, place.province);
    return place;
}

const Place& PlaceCache::place(const QString& text) {
    auto found = places.find(text);
    if (found == places.end())
        found = places.insert(text, resolvePlace(text));
    return *found;
}

TemplateRows::TemplateRows(const QStringList& regions) {
    for (int row = 0; row < regions.size(); ++row) {
        const Place place = resolvePlace(regions[row]);
        if (place.city >= 0 && !cityRows.contains(place.city))
            cityRows.insert(place.city, row);
        else if (isProvinceAlone(place) && !provinceRows.contains(place.province))
            provinceRows.insert(place.province, row);
    }
}

int TemplateRows::rowFor(const Place& place) const {
    if (place.city >= 0) {
        const auto found = cityRows.constFind(place.city);
        if (found != cityRows.cend())
            return *found;
    }
    return provinceRows.value(place.province, -1);
}

} // namespace places
