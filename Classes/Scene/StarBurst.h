#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// The small burst of stars that greets a lit star or a finished task's stamp: 200 particles
// that fall a little and remove themselves, added to `parent` at `at` with z-order 10.
void showStarBurst(engine::Node* parent, engine::Vec2 at);
