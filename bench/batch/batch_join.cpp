// The floor of `kuaidi batch`, as a plain C++ program would do the work: every
// template's 地区, 首重价格 and 续重价格 read with SQLite's C API and parsed once,
// then the orders of a CSV file (收货地址, 重量, …) streamed line by line, each
// order's region found as the first template region named in its address (the
// longest name at each place), priced with every template by first weight plus
// additional weight per started KG, and written as one tab-separated line.
//
// batch_join DATABASE ORDERS.csv
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct Prices {
    double first;
    double extra;
};

struct Template {
    std::string name;
    std::unordered_map<std::string, Prices> byRegion; // the first row of each 地区
};

// The longest region name looked for, in bytes: eight CJK characters.
constexpr std::size_t kLongestName = 8 * 3;

[[noreturn]] void fail(sqlite3* database) {
    std::fprintf(stderr, "batch_join: %s\n", sqlite3_errmsg(database));
    std::exit(1);
}

std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (const char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + '"';
}

std::vector<Template> readTemplates(const char* path, std::unordered_set<std::string>& regions) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path, &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail(database);
    std::vector<Template> templates;
    sqlite3_stmt* names = nullptr;
    if (sqlite3_prepare_v2(database,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                           "LIKE 'sqlite_%'",
                           -1, &names, nullptr) != SQLITE_OK)
        fail(database);
    while (sqlite3_step(names) == SQLITE_ROW)
        templates.push_back({reinterpret_cast<const char*>(sqlite3_column_text(names, 0)), {}});
    sqlite3_finalize(names);
    for (Template& priced : templates) {
        const std::string select =
            "SELECT \"地区\", \"首重价格\", \"续重价格\" FROM " + quoted(priced.name);
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(database, select.c_str(), -1, &rows, nullptr) != SQLITE_OK)
            fail(database);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const std::string region = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const Prices prices{
                std::strtod(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)), nullptr),
                std::strtod(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)), nullptr)};
            priced.byRegion.emplace(region, prices);
            regions.insert(region);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(database);
    return templates;
}

// The first region named in the address, the longest at each place.
std::string regionOf(const std::string& address, const std::unordered_set<std::string>& regions) {
    for (std::size_t start = 0; start < address.size(); ++start) {
        if ((address[start] & 0xC0) == 0x80)
            continue; // inside a character
        for (std::size_t length = std::min(kLongestName, address.size() - start); length > 0;
             --length) {
            std::string name = address.substr(start, length);
            if (regions.count(name) != 0)
                return name;
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: batch_join DATABASE ORDERS.csv\n");
        return 2;
    }
    std::unordered_set<std::string> regions;
    const std::vector<Template> templates = readTemplates(argv[1], regions);
    std::ifstream orders(argv[2]);
    std::string line;
    std::getline(orders, line); // the titles
    long number = 0;
    while (std::getline(orders, line)) {
        const std::size_t comma = line.find(',');
        const std::string address = line.substr(0, comma);
        const double weight = std::strtod(line.c_str() + comma + 1, nullptr);
        const std::string region = regionOf(address, regions);
        std::printf("%ld\t%s\t%g\t%s", ++number, address.c_str(), weight, region.c_str());
        double cheapest = -1;
        for (const Template& priced : templates) {
            const auto row = priced.byRegion.find(region);
            if (row == priced.byRegion.end()) {
                std::printf("\t无此地区价格");
                continue;
            }
            const double fee =
                row->second.first + row->second.extra * std::ceil(std::max(0.0, weight - 1));
            std::printf("\t%g", fee);
            if (cheapest < 0 || fee < cheapest)
                cheapest = fee;
        }
        std::printf("\t%g\n", cheapest);
    }
    return 0;
}
