#pragma once

#include <string>
#include <string_view>

#include "engine/services/Value.h"

namespace engine {

// Reads the XML form of property lists: plist, dict (key followed by a value), array, string,
// integer, real, true and false.
class PropertyList {
public:
    // Parses plist text; `origin` names it in log lines. A null Value, with a log line, when the
    // text is not a well-formed property list.
    [[nodiscard]] static Value parse(std::string_view text, const std::string& origin);
    // Reads the resource `name` and returns its root value; null, with a log line, when the file
    // is missing, empty or corrupt.
    [[nodiscard]] static Value readFile(const std::string& name);
    // Reads the resource `name` whose root is a dictionary (a string table, for instance); an
    // empty dictionary, with a log line, when it is missing, empty, corrupt or not a dictionary.
    [[nodiscard]] static ValueMap readDictionary(const std::string& name);
};

}  // namespace engine
