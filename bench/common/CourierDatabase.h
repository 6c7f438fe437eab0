#pragma once

#include "core/RegionTable.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/WeightTiers.h"

#include <QTemporaryDir>
#include <random>

// A database with a number of templates, each holding one row per region of the
// region table with random prices and level increments, and with `tiers` weight
// tiers of 0.5, 1, 2, 3 … KG after its 41 columns. It is a file in a temporary
// folder, or the empty server database at `location` when one is named.
class CourierDatabase {
public:
    explicit CourierDatabase(int templates, const QString& location = {}, int tiers = 0)
        : path(location.isEmpty() ? dir.filePath(TemplateStore::kDefaultFileName) : location) {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> cents(0, 3000);
        auto price = [&] { return QString::number(cents(random) / 100.0); };
        const TemplateStore store(path);
        QStringList columns = layout::columnNames();
        for (int tier = 0; tier < tiers; ++tier)
            columns << layout::tierColumnTitle(tier == 0 ? 0.5 : tier);
        for (int t = 0; t < templates; ++t) {
            const QString name = QStringLiteral("快递%1").arg(t);
            QList<QStringList> rows;
            for (int r = 0; r < regionCount(); ++r) {
                const Region region = regionAt(r);
                QStringList values{QString::number(r + 1), region.region, region.province,
                                   QString()};
                for (int c = layout::kFirstWeight; c < layout::kContact; ++c)
                    values << price();
                values << QStringLiteral("400-800-%1").arg(t);
                for (int c = layout::kFirstIncrement; c < layout::kArrival; ++c)
                    values << price();
                values << QString::number(1 + r % 5);
                for (int tier = 0; tier < tiers; ++tier)
                    values << price();
                rows << values;
            }
            store.createTemplate(name, columns, rows);
            names << name;
        }
    }

    QTemporaryDir dir;
    QString path;
    QStringList names;
};
