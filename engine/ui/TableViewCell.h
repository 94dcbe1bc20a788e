#pragma once

#include <cstddef>

#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view. Cells that scroll out of sight are kept for reuse; a
// reused cell keeps its children, and the data source updates the ones that depend on the index.
class TableViewCell : public Node {
public:
    // Index of a cell that shows no row.
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    // A new autoreleased cell.
    static TableViewCell* create();

    // The row the cell shows.
    [[nodiscard]] std::size_t getIdx() const { return idx_; }
    void setIdx(std::size_t idx) { idx_ = idx; }
    // Marks the cell as showing no row (done when it is put aside for reuse).
    void reset() { idx_ = kNoIndex; }

protected:
    TableViewCell() = default;

private:
    std::size_t idx_ = kNoIndex;
};

}  // namespace engine
