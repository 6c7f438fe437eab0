#pragma once

#include "core/FeeRule.h"
#include "core/TemplateBlock.h"

// A template row's cells as the prices read with its block, for the fee rule.
class BlockCells : public fee::RowCells {
public:
    BlockCells(const TemplateBlock& block, int row)
        : block(block)
        , row(row) {}
    std::optional<double> price(int column) const override { return block.price(row, column); }

private:
    const TemplateBlock& block;
    const int row;
};
