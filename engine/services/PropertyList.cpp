/*
 * Turns XML property-list text into a tree of Values. readDictionary calls readFile, which loads
 * the text and hands it to parse; there tinyxml2 builds the document and a PlistReader descends
 * from the root value, with read choosing by element name and the dict and array readers calling
 * read again for their contents. A fault at any depth becomes an empty optional that each level
 * passes up, so one bad element discards the whole document instead of leaving a partial tree.
 */
#include "engine/services/PropertyList.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Walks the element tree; the first fault found is kept for the log line.
class PlistReader {
public:
    std::optional<Value> read(const XMLElement& element) {
        std::string_view name = element.Name();
        const char* text = element.GetText();
        // GetText gives null for an element without text, so an empty string element reads as an
        // empty string and not as a fault.
        std::string content = text ? text : "";
        if (name == "dict") return readDict(element);
        if (name == "array") return readArray(element);
        if (name == "string") return Value(std::move(content));
        if (name == "integer") return readInteger(element, content);
        if (name == "real") return readReal(element, content);
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        return fail(element, "unsupported element <" + std::string(name) + ">");
    }

    [[nodiscard]] const std::string& fault() const { return fault_; }

private:
    // Takes the children two at a time, the key at the cursor and the value as its next sibling.
    // For key a, integer 1, key b, true, the first pass stores a = 1 and moves the cursor to the
    // integer, and the loop's own step then lands on key b.
    std::optional<Value> readDict(const XMLElement& dict) {
        ValueMap entries;
        for (const XMLElement* key = dict.FirstChildElement(); key;
             key = key->NextSiblingElement()) {
            if (std::string_view(key->Name()) != "key") return fail(*key, "expected <key>");
            const XMLElement* value = key->NextSiblingElement();
            if (!value) return fail(*key, "<key> without a value");
            std::optional<Value> readValue = read(*value);
            if (!readValue) return std::nullopt;
            const char* keyText = key->GetText();
            // A repeated key replaces the earlier value, and a key without text is stored under
            // the empty string.
            entries.insert_or_assign(keyText ? keyText : "", std::move(*readValue));
            // Without this step the loop would meet the value next and reject it for not being a
            // key.
            key = value;
        }
        return std::optional<Value>(std::in_place, std::move(entries));
    }

    std::optional<Value> readArray(const XMLElement& array) {
        ValueVector items;
        for (const XMLElement* item = array.FirstChildElement(); item;
             item = item->NextSiblingElement()) {
            std::optional<Value> value = read(*item);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
        return std::optional<Value>(std::in_place, std::move(items));
    }

    std::optional<Value> readInteger(const XMLElement& element, const std::string& content) {
        char* end = nullptr;
        // strtoll reports overflow through errno and leaves errno alone on success, so an old
        // ERANGE would make a good number look bad.
        errno = 0;
        long long number = std::strtoll(content.c_str(), &end, 10);
        // The whole text must be the number: 42 passes, while 42x leaves end at the x and is
        // refused. Empty text needs its own test, because end then points at the terminator as it
        // does after a full match.
        if (content.empty() || *end != '\0' || errno == ERANGE) {
            return fail(element, "bad integer \"" + content + "\"");
        }
        return Value(static_cast<int64_t>(number));
    }

    // Follows the same whole-text rule as integers but checks no range, so 1e999 is accepted as
    // infinity.
    std::optional<Value> readReal(const XMLElement& element, const std::string& content) {
        char* end = nullptr;
        double number = std::strtod(content.c_str(), &end);
        if (content.empty() || *end != '\0') return fail(element, "bad real \"" + content + "\"");
        return Value(number);
    }

    // Stores the reason and returns the empty optional, so that a caller can report and leave in
    // one statement.
    std::optional<Value> fail(const XMLElement& element, std::string why) {
        fault_ = std::move(why) + " at line " + std::to_string(element.GetLineNum());
        return std::nullopt;
    }

    std::string fault_;
};

}  // namespace

Value PropertyList::parse(std::string_view text, const std::string& origin) {
    // Owns the elements the reader visits, so it has to outlive the read; the resulting Value
    // holds copies of the texts.
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        Log::write("PropertyList: \"%s\" is not XML: %s", origin.c_str(), document.ErrorStr());
        return {};
    }
    const XMLElement* root = document.RootElement();
    // The plist wrapper is optional, and just its first child element is read.
    if (root && std::string_view(root->Name()) == "plist") root = root->FirstChildElement();
    if (!root) {
        Log::write("PropertyList: \"%s\" holds no value", origin.c_str());
        return {};
    }
    PlistReader reader;
    std::optional<Value> value = reader.read(*root);
    if (!value) {
        Log::write("PropertyList: \"%s\" is corrupt: %s", origin.c_str(), reader.fault().c_str());
        return {};
    }
    return std::move(*value);
}

Value PropertyList::readFile(const std::string& name) {
    std::string text = FileUtils::getInstance().getStringFromFile(name);
    if (text.empty()) {
        Log::write("PropertyList: \"%s\" is missing or empty", name.c_str());
        return {};
    }
    return parse(text, name);
}

ValueMap PropertyList::readDictionary(const std::string& name) {
    Value root = readFile(name);
    if (root.type() == Value::Type::Map) return root.asMap();
    // A null root was already logged by readFile or parse, so it is not reported a second time.
    if (!root.isNull()) Log::write("PropertyList: \"%s\" is not a dictionary", name.c_str());
    return {};
}

}  // namespace engine
