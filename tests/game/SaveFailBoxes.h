#pragma once

#include <cstddef>
#include <string>

#include "Config/Lang.h"
#include "engine/services/MessageBox.h"

// How many message boxes have told the player that progress cannot be kept since the record
// was last cleared.
inline std::size_t saveFailBoxes() {
    const std::string& text = Lang::getInstance()->getValueByKey("save_fail");
    std::size_t boxes = 0;
    for (const auto& box : engine::MessageBox::recorded()) boxes += box.message == text;
    return boxes;
}
