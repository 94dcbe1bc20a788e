/*
 * Resolves a font name to a file, then opens that file once per pixel size and keeps the handle.
 * The name lookup and the handle cache are separate maps, so names that lead to the same file
 * share one handle. Handles belong to the registry, and a pointer from it is dead after a reset.
 */
#include "engine/render/FontRegistry.h"

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/FontLibrary.h"

namespace engine {
namespace {

// The suffix must be all lower or all upper case, and something must precede it: "a.ttf" passes,
// "a.Ttf" and a bare ".ttf" do not.
bool looksLikeFontFile(const std::string& name) {
    for (const char* suffix : {".ttf", ".ttc", ".otf", ".TTF", ".TTC", ".OTF"}) {
        const std::string s(suffix);
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

FontRegistry& FontRegistry::getInstance() {
    // The registry is never deleted, so no destructor closes fonts at process exit.
    static FontRegistry* registry = new FontRegistry();
    return *registry;
}

void FontRegistry::registerFont(const std::string& fontName, const std::string& file) {
    files_[fontName] = file;
}

std::string FontRegistry::fileForFont(const std::string& fontName) const {
    // A registration wins even over a name that is itself an existing font file.
    if (auto found = files_.find(fontName); found != files_.end()) return found->second;
    if (looksLikeFontFile(fontName) && FileUtils::getInstance().isFileExist(fontName)) {
        return fontName;
    }
    // The insert succeeds only the first time a name is seen, which limits the log to one line per
    // name until a reset.
    if (reportedFallbacks_.insert(fontName).second) {
        Log::write("FontRegistry: font \"%s\" is not registered; drawing with \"%s\"",
                   fontName.c_str(), kFallbackFile);
    }
    return kFallbackFile;
}

_TTF_Font* FontRegistry::font(const std::string& fontName, int pixelSize) {
    const FontFunctions* ttf = FontLibrary::shared().usable("FontRegistry: no font library");
    if (!ttf) return nullptr;
    if (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0) {
        Log::write("FontRegistry: SDL_ttf does not start: %s", TTF_GetError());
        return nullptr;
    }
    const std::string file = fileForFont(fontName);
    const auto key = std::make_pair(file, pixelSize);
    if (auto found = opened_.find(key); found != opened_.end()) return found->second;
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    TTF_Font* opened = path.empty() ? nullptr : ttf->TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened) {
        Log::write("FontRegistry: cannot open font \"%s\" for \"%s\": %s", file.c_str(),
                   fontName.c_str(), TTF_GetError());
        // Failures are not cached, so the next request for this font tries the file again and logs
        // again.
        return nullptr;
    }
    opened_[key] = opened;
    return opened;
}

void FontRegistry::reset() {
    if (!opened_.empty()) {
        // Handles exist only if the library was usable earlier, so it is asked for only when there
        // is something to close.
        const FontFunctions& ttf = FontLibrary::shared().functions();
        for (auto& entry : opened_) ttf.TTF_CloseFont(entry.second);
    }
    opened_.clear();
    files_.clear();
    reportedFallbacks_.clear();
}

}  // namespace engine
