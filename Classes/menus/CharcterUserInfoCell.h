#pragma once

#include "engine/ui/TableViewCell.h"

// A row of the player info screen's character list; its children are all it holds.
class CharcterUserInfoCell : public engine::TableViewCell {};
