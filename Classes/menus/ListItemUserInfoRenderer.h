#pragma once

#include "engine/ui/TableViewCell.h"

// A row of the shop's tool list; its children are all it holds.
class ListItemUserInfoRenderer : public engine::TableViewCell {};
