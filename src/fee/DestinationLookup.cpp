/*
 * Finds the template rows that quote a destination and shows them in a match list without copying
 * cells. Each shown row carries a 64-bit key that names a block, a row in it, and whether that row
 * stands for the province. Matches decodes the key to answer cells and prices from the shared
 * blocks. lookupDestination first collects the LIKE matches on 地区 from every block, then, for each
 * block with none, the row that the place resolver picks. The overloads that take template names
 * clear the list before reading, so a read that fails leaves the list empty.
 */
#include "fee/DestinationLookup.h"

#include "core/BlockCells.h"
#include "core/LikeMatch.h"
#include "core/PlaceResolver.h"
#include "core/TemplateRowCache.h"
#include "core/Texts.h"
#include "fee/FeeLists.h"

namespace fee {

namespace {

struct KeyParts {
    int block;
    int row;
    bool byProvince;
};

// Undoes Matches::key. The block sits in the high 32 bits, the row in bits 1 to 31, and the
// province mark in bit 0. For example, key(2, 5, true) = 8589934592 + 10 + 1 = 8589934603, which
// decodes to block 2, row 5, marked.
KeyParts partsOf(qint64 key) {
    return {int(key >> 32), int((key & 0xffffffff) >> 1), (key & 1) != 0};
}

} // namespace

QString Matches::cell(qint64 key, int column) const {
    const KeyParts parts = partsOf(key);
    const TemplateBlock& block = *blocks[parts.block];
    if (column == kMatchTemplateColumn)
        return block.name();
    // Any other column outside the template's fields reads as empty text.
    if (column < 0 || column >= layout::kColumnCount)
        return {};
    if (column == layout::kRegion && parts.byProvince)
        return texts::kByProvince.arg(block.cell(parts.row, column));
    return block.cell(parts.row, column);
}

RowPrices Matches::prices(qint64 key, int level, double weight) const {
    const KeyParts parts = partsOf(key);
    const TemplateBlock& block = *blocks[parts.block];
    return rowPrices(BlockCells(block, parts.row), block.tierWeights(), level, weight);
}

std::shared_ptr<const Matches>
lookupDestination(const TemplateBlocks& blocks, const QString& destination, ReportList& matchList) {
    matchList.clearRows();
    const ContainsLike like(destination);
    const places::Place destinationPlace = places::resolvePlace(destination);
    QList<qint64> keys;
    QList<qint64> placeKeys;
    for (int index = 0; index < blocks.size(); ++index) {
        const TemplateBlock& block = *blocks[index];
        const qsizetype before = keys.size();
        for (int row = 0; row < block.rowCount(); ++row)
            if (block.hasRegion(row) && like.matches(block.foldedRegion(row)))
                keys << Matches::key(index, row);
        // A block with at least one LIKE match, or a destination the resolver does not know, gets
        // no fallback row.
        if (keys.size() != before || !destinationPlace.isKnown())
            continue;
        // The row batch quoting prices the destination with: its city's row, else its
        // province's, which is marked.
        const int row = block.rowFor(destinationPlace);
        if (row >= 0)
            placeKeys << Matches::key(
                index, row,
                places::isProvinceAlone(places::resolvePlace(block.cell(row, layout::kRegion))));
    }
    // All LIKE matches come first, in block order, and the fallback rows follow them.
    auto matches = std::make_shared<const Matches>(blocks, keys + placeKeys);
    matchList.showSourceRows(matches, matches->keys());
    return matches;
}

std::shared_ptr<const Matches> lookupDestination(TemplateRowCache& cache,
                                                 const QStringList& templateNames,
                                                 const QString& destination,
                                                 ReportList& matchList) {
    // The list is cleared before the blocks are read, so a StorageError from the cache leaves it
    // empty.
    matchList.clearRows();
    return lookupDestination(cache.blocks(templateNames), destination, matchList);
}

std::shared_ptr<const Matches> lookupDestination(const QString& databasePath,
                                                 const QStringList& templateNames,
                                                 const QString& destination,
                                                 ReportList& matchList) {
    // The cache lives only for this call, so the templates are read from the database each time.
    TemplateRowCache cache(databasePath);
    return lookupDestination(cache, templateNames, destination, matchList);
}

} // namespace fee
