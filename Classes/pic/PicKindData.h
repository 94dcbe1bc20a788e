#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "pic/PicKind.h"

// The kinds file "data/info.txt": for each ordinary picture the kinds it belongs to and how it
// may be turned. Reloaded each time a game is set up.
class PicKindData {
public:
    // Longest line read, in characters.
    static constexpr std::size_t kMaxLineLength = 255;

    // The process-wide kinds, created on first use.
    static PicKindData* getInstance();

    // Reads the file found through the resource search path and parses it unless it is missing
    // or empty, in which case the previous records stay.
    void loadFile(const std::string& path);
    // Replaces every record with those of the kinds text.
    void parser(const std::string& text);
    // The record of a picture; none for the special set's keys (second character "1") and for
    // pictures the file does not list.
    [[nodiscard]] PicKind* getKind(const std::string& key) const;
    // Number of records held.
    [[nodiscard]] std::size_t count() const { return kinds.size(); }

private:
    PicKindData() = default;
    // Reads one line's record into `kinds` when the line is well formed.
    void parseLine(const std::string& line);

    std::unordered_map<std::string, engine::RefPtr<PicKind>> kinds;
};
