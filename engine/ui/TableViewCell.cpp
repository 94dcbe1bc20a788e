/*
 * Creates cells that the autorelease pool releases unless something retains them.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

}  // namespace engine
