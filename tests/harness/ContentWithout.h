#pragma once

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "tests/engine/ScopedSearchPaths.h"
#include "tests/engine/TemporaryFolder.h"

namespace harness {

// The repository's content with one file taken away, while the object lives: the search path
// is a temporary folder of links to everything else in it.
class ContentWithout {
public:
    explicit ContentWithout(const std::filesystem::path& missing) {
        std::filesystem::path source = resourcesFolder();
        std::filesystem::path copy = folder_.path();
        for (auto step = missing.begin(); step != missing.end(); ++step) {
            for (const auto& entry : std::filesystem::directory_iterator(source)) {
                if (entry.path().filename() != *step)
                    std::filesystem::create_symlink(entry.path(), copy / entry.path().filename());
            }
            source /= *step;
            copy /= *step;
            if (std::next(step) != missing.end()) std::filesystem::create_directory(copy);
        }
        paths_.emplace(std::vector<std::string>{folder_.path()});
    }

private:
    engine::testing::TemporaryFolder folder_;
    std::optional<engine::testing::ScopedSearchPaths> paths_;
};

}  // namespace harness
