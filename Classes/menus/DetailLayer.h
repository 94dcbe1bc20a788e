#pragma once

#include <string>

#include "ExitCCLayer.h"

// The details tab of the player info screen: name, title, experience, endless record and the
// tasks in progress as they were when it was built. Read only.
class DetailLayer : public ExitCCLayer {
public:
    // A new autoreleased details tab with its content, or null if it cannot be built.
    static DetailLayer* create();

    // The line shown for a task: its text, with the target in place of its number when the
    // target is at least 1.
    static std::string taskLine(int taskId, int target);

private:
    DetailLayer() = default;
    bool init() override;
    // Adds a caption and its value on the row at `y`.
    void addRow(const char* captionKey, float captionX, const std::string& value, float y);
};
