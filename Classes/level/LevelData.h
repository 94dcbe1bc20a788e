#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "level/LevelMapData.h"

class QXLReadData;

// The level file "data/level.txt": the maps of the chapters, re-read each time the level map
// is shown.
class LevelData {
public:
    // The process-wide level data, created on first use.
    static LevelData* getInstance();
    // Builds empty level data; logs "use getInstance()" when the process-wide one exists.
    LevelData();
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // Reads the file's lines with a new reader (one empty line when it cannot be read) and
    // parses them.
    void loadFile(const std::string& path);
    // Reads the lines of level-file text (one empty line when it is empty) and parses them.
    void loadText(const std::string& text);
    // Rebuilds the maps from the held lines.
    void parser();
    // Splits text at every occurrence of separator into out, keeping empty pieces; an empty
    // separator leaves the text whole.
    static void splitString(const std::string& text, const std::string& separator,
                            std::vector<std::string>& out);

    // The map of a chapter (1-based), or none when there is no such map.
    [[nodiscard]] LevelMapData* getLevelData(int chapter) const;
    // Number of maps read.
    [[nodiscard]] int getLevelNum() const { return levelNum; }
    // The lines last read.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return lines; }

private:
    // Keeps the reader's lines and parses them.
    void takeLines(const QXLReadData& reader);

    std::vector<std::string> lines;
    std::vector<engine::RefPtr<LevelMapData>> maps;
    int levelNum = 0;
};
