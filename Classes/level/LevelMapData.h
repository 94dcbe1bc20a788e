#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

// One chapter's map: the point lines ("x y type") of the path the character walks along.
class LevelMapData : public engine::Ref {
public:
    // A new autoreleased map without points.
    static LevelMapData* create();

    // Appends one point line.
    void addMapPoints(const std::string& line);
    // Number of points.
    [[nodiscard]] int count() const { return static_cast<int>(mapPoints.size()); }
    // The i-th point line (1-based), or none when there is no such point.
    [[nodiscard]] const std::string* getOneMapPoints(int i) const;

private:
    LevelMapData() = default;
    std::vector<std::string> mapPoints;
};
