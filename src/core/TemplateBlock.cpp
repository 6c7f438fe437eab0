/*
 * Numbers decoded field texts in a pool and builds blocks whose cells are those numbers. A Builder
 * numbers each cell with addCell, closes each row with endRow and hands the block over with
 * finish; the block shares the pool's text list, so later texts only extend it.
 */
#include "core/TemplateBlock.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"

quint32 TextPool::added(std::string&& utf8, QString&& text) {
    // Numbers are list positions, so each new text gets the next one.
    const auto textNumber = quint32(texts->size());
    texts->append(std::move(text));
    numbers.emplace(std::move(utf8), textNumber);
    return textNumber;
}

quint32 TextPool::number(std::string_view utf8, int column) {
    LastInColumn* last = nullptr;
    if (column >= 0) {
        if (size_t(column) >= lastInColumn.size())
            lastInColumn.resize(size_t(column) + 1, {std::string(), quint32(-1)});
        last = &lastInColumn[size_t(column)];
        if (last->number != quint32(-1) && last->utf8 == utf8)
            return last->number;
    }
    // The transparent hash finds the bytes without building a std::string; only a text not seen
    // before is decoded.
    const auto found = numbers.find(utf8);
    const quint32 textNumber =
        found != numbers.end()
            ? found->second
            : added(std::string(utf8), QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    if (last) {
        last->utf8.assign(utf8);
        last->number = textNumber;
    }
    return textNumber;
}

quint32 TextPool::number(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), size_t(utf8.size()));
    const auto found = numbers.find(bytes);
    // No column cache here; a new text is stored from the QString given, with no second decode.
    return found != numbers.end() ? found->second : added(std::string(bytes), QString(text));
}

QStringList TemplateBlock::rowCells(int row) const {
    QStringList result;
    result.reserve(columns);
    for (int column = 0; column < columns; ++column)
        result << cell(row, column);
    return result;
}

QStringList TemplateBlock::tierPrices(int row) const {
    QStringList result;
    result.reserve(columns - layout::kColumnCount);
    for (int column = layout::kColumnCount; column < columns; ++column)
        result << cell(row, column);
    return result;
}

int TemplateBlock::rowFor(const places::Place& place) const {
    // call_once makes the first caller build the place rows while other callers wait; a NULL 地区
    // reads as an empty text.
    std::call_once(placesRead, [this] {
        QStringList regionTexts;
        regionTexts.reserve(rowCount());
        for (int row = 0; row < rowCount(); ++row)
            regionTexts << (hasRegion(row) ? cell(row, layout::kRegion) : QString());
        placeRows.emplace(regionTexts);
    });
    return placeRows->rowFor(place);
}

TemplateBlock::Builder::Builder(TextPool& pool, QString name, QList<double> tierWeights, int width,
                                int expectedRows)
    : block(std::make_shared<TemplateBlock>())
    , pool(pool)
    , width(width) {
    block->templateName = std::move(name);
    block->weights = std::move(tierWeights);
    block->columns = width;
    if (expectedRows > 0) {
        cells.reserve(size_t(expectedRows) * size_t(width));
        block->regions.reserve(size_t(expectedRows));
    }
}

void TemplateBlock::Builder::endRow(bool hasRegion) {
    // regions has one entry per ended row, so its size is this row's number; all width cells of
    // the row must be added before endRow.
    const quint32 regionNumber = cells[block->regions.size() * size_t(width) + layout::kRegion];
    const QString& region = pool.text(regionNumber);
    // Most regions hold no ASCII letter and fold to themselves, with no new text.
    const QString folded = statements::foldAsciiCase(region);
    const quint32 foldedNumber =
        folded.constData() == region.constData() ? regionNumber : pool.number(folded);
    block->regions.push_back({foldedNumber, hasRegion});
}

std::shared_ptr<const TemplateBlock> TemplateBlock::Builder::finish() {
    block->texts = pool.shared();
    cells.shrink_to_fit();
    block->cells = std::move(cells);
    block->regions.shrink_to_fit();
    // The builder gives up its block, leaving its own pointer empty.
    return std::exchange(block, {});
}
