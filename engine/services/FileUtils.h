#pragma once

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <vector>

namespace engine {

// Finds packaged resources through an ordered list of search folders and knows the writable
// folder for saved data. Reads are safe from the texture loader thread as well.
class FileUtils {
public:
    // The process-wide instance.
    static FileUtils& getInstance();

    // Full path of the first search folder holding `name`; absolute paths are returned as they
    // are. Empty, with a log line, when no folder holds it.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    // Whether `name` resolves to a regular file.
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    // Whole file as text; empty, with a log line, when it cannot be read.
    [[nodiscard]] std::string getStringFromFile(const std::string& name) const;
    // Whole file as bytes; empty, with a log line, when it cannot be read.
    [[nodiscard]] std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Folder for saved data, ending with '/'. Defaults to the desktop's per-user data folder.
    [[nodiscard]] std::string getWritablePath() const;
    // Moves the writable folder (created if missing); tests point it at a temporary folder.
    // An empty path goes back to the default.
    void setWritablePath(const std::string& path);

    // Replaces the search folders, searched in the given order.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends one search folder, searched after the others.
    void addSearchPath(const std::string& path);
    // The search folders, each ending with '/'.
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

private:
    FileUtils();
    [[nodiscard]] std::string resolve(const std::string& name) const;
    bool readWhole(const std::string& name, std::string& contents) const;

    mutable std::shared_mutex mutex_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace engine
