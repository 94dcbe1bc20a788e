#pragma once

#include <string>
#include <vector>

#include "engine/services/FileUtils.h"

namespace engine::testing {

// Points the shared search paths at `paths` for the life of the object, then restores them.
class ScopedSearchPaths {
public:
    explicit ScopedSearchPaths(const std::vector<std::string>& paths)
        : saved_(FileUtils::getInstance().getSearchPaths()) {
        FileUtils::getInstance().setSearchPaths(paths);
    }
    ~ScopedSearchPaths() { FileUtils::getInstance().setSearchPaths(saved_); }
    ScopedSearchPaths(const ScopedSearchPaths&) = delete;
    ScopedSearchPaths& operator=(const ScopedSearchPaths&) = delete;

    // The search paths in force before.
    [[nodiscard]] const std::vector<std::string>& saved() const { return saved_; }

private:
    std::vector<std::string> saved_;
};

// The folder of the services' test files.
inline const std::string kServicesData = LUMIVANE_TEST_DATA "/services";

}  // namespace engine::testing
