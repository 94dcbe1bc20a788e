#pragma once

#include <map>
#include <string>

// The texts of the string table by key.
using StringTable = std::map<std::string, std::string>;

// The string table: every text the player sees, read once from "Zh_CN.xml" and kept for the
// life of the process.
class Lang {
public:
    // The one Lang; the first call reads the table.
    static Lang* getInstance();

    // The text of `key` (exact, case-sensitive), owned by the table for the life of the
    // process; an empty text and a log line naming the key when the table lacks it.
    const std::string& getValueByKey(const std::string& key) const;

    // Reads "Zh_CN.xml" into a table of the caller's own, as some screens do when they are
    // built; empty (with a log line) when the file is missing or malformed, which stops the game
    // (BrokenContent).
    static StringTable readTable();
    // The text of `key` in such a table; an empty text and a log line when it is missing.
    static const std::string& textIn(const StringTable& table, const std::string& key);

private:
    Lang();
    StringTable table_;
};
