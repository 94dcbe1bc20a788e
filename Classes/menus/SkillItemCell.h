#pragma once

#include "engine/ui/TableViewCell.h"

// A row of the skill list; its children are all it holds.
class SkillItemCell : public engine::TableViewCell {};
