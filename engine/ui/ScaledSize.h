#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The node's content size times its own scale: the room it takes in its parent.
inline Size scaledContentSize(const Node& node) {
    return {node.getContentSize().width * node.getScaleX(),
            node.getContentSize().height * node.getScaleY()};
}

}  // namespace engine
