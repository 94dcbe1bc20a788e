#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FontLibrary.h"
#include "engine/services/ImageLibrary.h"
#include "engine/services/MixerLibrary.h"

namespace engine {
namespace {

// The names of the functions of `functions` that are not set.
template <class Functions>
std::vector<std::string> unset(Functions functions) {
    std::vector<std::string> names;
    functions.forEach([&](auto field, const char* name) {
        if (!field) names.push_back(name);
    });
    return names;
}

// This machine's SDL_image, SDL_ttf and SDL_mixer, opened or linked as the build does, offer
// every function their tables list.
TEST(FunctionLibraryTest, EveryLibraryOfThisBuildOffersEveryListedFunction) {
    EXPECT_EQ(ImageLibrary::shared().loadError(), "");
    EXPECT_THAT(unset(ImageLibrary::shared().functions()), ::testing::IsEmpty());
    EXPECT_EQ(FontLibrary::shared().loadError(), "");
    EXPECT_THAT(unset(FontLibrary::shared().functions()), ::testing::IsEmpty());
    EXPECT_EQ(MixerLibrary::shared().loadError(), "");
    EXPECT_THAT(unset(MixerLibrary::shared().functions()), ::testing::IsEmpty());
}

// The picture library's first users are the texture loader's thread and the main thread at
// once: a library that cannot be used says why once, to whichever asked first.
TEST(FunctionLibraryTest, AnUnusableLibrarySaysWhyOnceWhicheverThreadsAsk) {
    Log::clear();
    const ImageLibrary library("libz.so.1");
    EXPECT_EQ(library.loadError(), "libz.so.1 has no IMG_Load_RW");
    EXPECT_THAT(unset(library.functions()), ::testing::ElementsAre("IMG_Load_RW", "IMG_SavePNG"));
    std::vector<std::thread> users;
    for (int i = 0; i < 4; ++i) {
        users.emplace_back([&] { EXPECT_EQ(library.usable("picture"), nullptr); });
    }
    for (std::thread& user : users) user.join();
    EXPECT_EQ(library.usable("picture"), nullptr);
    EXPECT_THAT(Log::lines(), ::testing::ElementsAre("picture: libz.so.1 has no IMG_Load_RW"));
}

}  // namespace
}  // namespace engine
