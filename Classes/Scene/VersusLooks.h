#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
class Texture;
}  // namespace engine

// The labels and portraits that the versus panels are made of.
namespace versuslooks {

// Red of the scores and names.
inline constexpr engine::Color3B kRed{255, 0, 0};

// A label of `text` in the game's font, added to `parent`; null when the font cannot be opened.
engine::Label* label(engine::Node* parent, const std::string& text, float fontSize,
                     engine::Color3B color);
// An empty portrait at `scale`, added to `parent`.
engine::Sprite* portrait(engine::Node* parent, float scale);
// Shows the whole of `texture` on `sprite` (either may be null).
void showWhole(engine::Sprite* sprite, engine::Texture* texture);
// Writes `value` as decimal text on `label` (which may be null).
void showNumber(engine::Label* label, int value);

}  // namespace versuslooks
