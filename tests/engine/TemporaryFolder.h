#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder, ending with '/'.
    [[nodiscard]] const std::string& path() const { return path_; }

    // Writes `contents` to `name` inside the folder (creating subfolders) and returns its path.
    std::string write(const std::string& name, const std::string& contents) const {
        std::filesystem::path file = std::filesystem::u8path(path_ + name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return path_ + name;
    }

private:
    std::string path_;
};

}  // namespace engine::testing
