#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

// Maps the font names that labels ask for to font files, and keeps opened fonts per size.
// A name that is neither registered nor a font file found through the search paths falls back
// to the CJK font of the machine.
class FontRegistry {
public:
    // The font used for every name nobody registered.
    static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The process-wide registry.
    static FontRegistry& getInstance();

    // Makes `fontName` draw with the font file `file` (a resource name or an absolute path).
    void registerFont(const std::string& fontName, const std::string& file);
    // The font file that `fontName` draws with.
    [[nodiscard]] std::string fileForFont(const std::string& fontName) const;
    // The opened font for `fontName` at `pixelSize`; null with a log line when the file is
    // missing or not a font. Main thread only.
    [[nodiscard]] _TTF_Font* font(const std::string& fontName, int pixelSize);
    // Forgets registrations and closes every opened font.
    void reset();

private:
    FontRegistry() = default;

    std::map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, _TTF_Font*> opened_;
    mutable std::set<std::string> reportedFallbacks_;
};

}  // namespace engine
