#pragma once

#include "engine/ui/TableViewCell.h"

// A row of the shop's character list; its children are all it holds.
class CharcterCell : public engine::TableViewCell {};
