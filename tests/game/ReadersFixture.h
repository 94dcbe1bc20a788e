#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"

// Absolute path of a fixture file of the content readers.
inline std::string readersFixture(const std::string& name) {
    return std::string(LUMIVANE_TEST_DATA) + "/readers/" + name;
}

// Searches the readers' fixture folder (or the folder a subclass names) first, clears the log,
// and puts the search paths back and drains the autorelease pool afterwards.
class ReadersTest : public ::testing::Test {
protected:
    // The folder searched before the others.
    virtual std::string firstFolder() const { return readersFixture(""); }

    void SetUp() override {
        saved = engine::FileUtils::getInstance().getSearchPaths();
        std::vector<std::string> paths = saved;
        paths.insert(paths.begin(), firstFolder());
        engine::FileUtils::getInstance().setSearchPaths(paths);
        engine::Log::clear();
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths(saved);
        engine::AutoreleasePool::instance().drain();
    }

private:
    std::vector<std::string> saved;
};

// Searches the repository's own Resources first, wherever the test program runs from.
class GameContentTest : public ReadersTest {
protected:
    std::string firstFolder() const override { return LUMIVANE_SOURCE_DIR "/Resources"; }
};
