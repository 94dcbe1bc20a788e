/*
 * Loads the string table into a map and answers key lookups from it. The shared instance fills its
 * own table once, in the constructor, through readTable; screens that hold a separate table use
 * the same textIn, so an unknown key is logged alike in both cases.
 */
#include "Config/Lang.h"

#include "BrokenContent.h"
#include "engine/core/Log.h"
#include "engine/services/PropertyList.h"

namespace {
const char* const kTableFile = "Zh_CN.xml";
}

Lang::Lang() : table_(readTable()) {}

Lang* Lang::getInstance() {
    static Lang* lang = new Lang();
    return lang;
}

const std::string& Lang::getValueByKey(const std::string& key) const {
    return textIn(table_, key);
}

StringTable Lang::readTable() {
    StringTable table;
    for (const auto& [key, value] : engine::PropertyList::readDictionary(kTableFile)) {
        // An entry of another type is left out, so a later lookup of its key counts as unknown.
        if (value.type() != engine::Value::Type::String) {
            engine::Log::write("string table: key \"%s\" holds no text", key.c_str());
            continue;
        }
        table.emplace(key, value.asString());
    }
    // Every screen takes its texts and its buttons' labels from here.
    if (table.empty()) BrokenContent::stop(kTableFile, "the string table holds no texts");
    return table;
}

const std::string& Lang::textIn(const StringTable& table, const std::string& key) {
    // Static because a reference is returned: the text for a missing key has to outlive the call.
    static const std::string empty;
    auto found = table.find(key);
    if (found != table.end()) return found->second;
    engine::Log::write("string table: unknown key \"%s\"", key.c_str());
    return empty;
}
