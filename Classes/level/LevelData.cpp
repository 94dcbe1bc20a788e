/*
 * Turns level-file lines into one LevelMapData per "level" header. Both loaders pass their lines
 * through takeLines to parser, which replaces whatever was held before.
 */
#include "level/LevelData.h"

#include "QXLReadData.h"
#include "engine/core/Log.h"

namespace {

LevelData* processLevelData = nullptr;

}  // namespace

LevelData* LevelData::getInstance() {
    static LevelData* instance = [] {
        auto* levels = new LevelData();
        // Set after the constructor has run, so this first construction passes its check and a
        // later one is reported.
        processLevelData = levels;
        return levels;
    }();
    return instance;
}

LevelData::LevelData() {
    ENGINE_ASSERT(processLevelData == nullptr, "use getInstance()");
}

void LevelData::loadFile(const std::string& path) {
    QXLReadData* reader = QXLReadData::create();
    reader->loadFile(path);
    takeLines(*reader);
}

void LevelData::loadText(const std::string& text) {
    QXLReadData* reader = QXLReadData::create();
    reader->readText(text);
    takeLines(*reader);
}

void LevelData::takeLines(const QXLReadData& reader) {
    lines = reader.allData();
    parser();
}

void LevelData::parser() {
    // Drops the references to the old maps, so a pointer from getLevelData must not be kept across
    // a load.
    maps.clear();
    levelNum = 0;
    LevelMapData* current = nullptr;
    std::vector<std::string> tokens;
    for (const std::string& line : lines) {
        tokens.clear();
        splitString(line, " ", tokens);
        // front() is valid because splitString yields at least one piece, even for an empty line.
        // The lines "level 1", "10 20 1" and "-1" give one map with one point; lines ahead of the
        // first header are skipped.
        if (tokens.front() == "level") {
            current = LevelMapData::create();
            maps.emplace_back(current);
            ++levelNum;
        } else if (tokens.front() != "-1" && current) {
            current->addMapPoints(line);
        }
    }
}

void LevelData::splitString(const std::string& text, const std::string& separator,
                            std::vector<std::string>& out) {
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size()) {
        out.push_back(text.substr(start, at - start));
    }
    // The piece after the last separator, possibly empty: "a,,b" split at "," gives "a", "" and
    // "b".
    out.push_back(text.substr(start));
}

LevelMapData* LevelData::getLevelData(int chapter) const {
    if (chapter < 1 || chapter > levelNum) return nullptr;
    return maps[static_cast<std::size_t>(chapter - 1)];
}
