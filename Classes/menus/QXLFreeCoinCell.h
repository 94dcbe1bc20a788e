#pragma once

#include "engine/ui/TableViewCell.h"

// The free-coin list's only row; its children are all it holds.
class QXLFreeCoinCell : public engine::TableViewCell {};
