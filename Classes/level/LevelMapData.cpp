/*
 * Keeps the point lines as unparsed text, in the order they were added.
 */
#include "level/LevelMapData.h"

LevelMapData* LevelMapData::create() {
    auto* map = new LevelMapData();
    map->autorelease();
    return map;
}

void LevelMapData::addMapPoints(const std::string& line) {
    mapPoints.push_back(line);
}

const std::string* LevelMapData::getOneMapPoints(int i) const {
    if (i < 1 || i > count()) return nullptr;
    // Points into the vector, so it holds until the next addMapPoints.
    return &mapPoints[static_cast<std::size_t>(i - 1)];
}
