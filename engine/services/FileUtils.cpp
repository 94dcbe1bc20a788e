/*
 * Turns resource names into paths by trying the search folders in order, and reads whole files
 * through those paths. The read functions and the existence check share one lookup, which yields
 * an empty string when no folder matches. One shared mutex guards both the folder list and the
 * writable folder: lookups hold it together, changes hold it alone. The writable folder is worked
 * out on the first request and then remembered.
 */
#include "engine/services/FileUtils.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty folder stays empty: names are then taken relative to the working directory.
// Search folders are kept absolute, so a full path handed out once resolves to itself again
// (a relative "Resources" would otherwise be looked for inside itself).
std::string absoluteFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The slash lets resolve simply concatenate: "/game" becomes "/game/", then "/game/a.png". An
// empty path stays empty, since "/" would mean the root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool isRegularFile(const std::string& path) {
    // With an error code passed in, a failed check counts as "not a regular file" instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(fs::u8path(path), error);
}

std::string defaultResourceFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("LUMIVANE_RESOURCES"); folder && *folder) return folder;
    std::error_code error;
    return (fs::current_path(error) / "Resources").string();
}

std::string defaultWritableFolder() {
    if (char* folder = SDL_GetPrefPath("Lumivane", "lumivane")) {
        std::string path = folder;
        // SDL allocated the string, so it is copied first and then released with SDL's own
        // function.
        SDL_free(folder);
        return path;
    }
    Log::write("FileUtils: no per-user data folder (%s); saving beside the program",
               SDL_GetError());
    return "./";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

FileUtils::FileUtils() : searchPaths_{withTrailingSlash(defaultResourceFolder())} {}

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return {};
    // Absolute names come back without touching the disk, so a non-empty result does not prove
    // that the file exists.
    if (name.front() == '/') return name;
    std::shared_lock lock(mutex_);
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = resolve(name);
    if (path.empty()) Log::write("FileUtils: \"%s\" not found in the search paths", name.c_str());
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = resolve(name);
    // The second check matters for absolute names, which resolve does not test. Calling resolve
    // directly also keeps a miss out of the log.
    return !path.empty() && isRegularFile(path);
}

bool FileUtils::readWhole(const std::string& name, std::string& contents) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    std::ifstream file(fs::u8path(path), std::ios::binary);
    // Opening a directory as a stream can succeed on some systems, so the file type is checked as
    // well.
    if (!isRegularFile(path) || !file) {
        Log::write("FileUtils: cannot open \"%s\"", path.c_str());
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        Log::write("FileUtils: reading \"%s\" failed", path.c_str());
        // Drops a partial read, so callers get the whole file or nothing.
        contents.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string contents;
    readWhole(name, contents);
    return contents;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string contents;
    if (!readWhole(name, contents)) return {};
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

std::string FileUtils::getWritablePath() const {
    {
        std::shared_lock lock(mutex_);
        if (!writablePath_.empty()) return writablePath_;
    }
    // A shared lock cannot be upgraded, so it is released first. Another thread may fill the path
    // in between, hence the second test for empty.
    std::unique_lock lock(mutex_);
    if (writablePath_.empty()) writablePath_ = withTrailingSlash(defaultWritableFolder());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string folder = withTrailingSlash(path);
    std::error_code error;
    // An empty path creates nothing; storing it makes the next getWritablePath work out the
    // default again.
    if (!folder.empty()) fs::create_directories(fs::u8path(folder), error);
    if (error) {
        Log::write("FileUtils: cannot create writable folder \"%s\": %s", folder.c_str(),
                   error.message().c_str());
    }
    std::unique_lock lock(mutex_);
    writablePath_ = std::move(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> folders;
    folders.reserve(paths.size());
    for (const std::string& path : paths)
        folders.push_back(withTrailingSlash(absoluteFolder(path)));
    // The new list is built before locking, so lookups wait only for the move.
    std::unique_lock lock(mutex_);
    searchPaths_ = std::move(folders);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::unique_lock lock(mutex_);
    searchPaths_.push_back(withTrailingSlash(absoluteFolder(path)));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::shared_lock lock(mutex_);
    return searchPaths_;
}

}  // namespace engine
