#include "engine/services/MixerLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// A machine without SDL_mixer, or with a file of that name that is something else: the library
// says why it cannot be used and offers no function.
TEST(MixerLibraryTest, AnUnusableLibrarySaysWhyAndOffersNoFunction) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"libSDL2_mixer-not-installed.so.0",
         "libSDL2_mixer-not-installed.so.0: cannot open shared object file"},
        {"libz.so.1", "libz.so.1 has no Mix_Init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const MixerLibrary library(c.file);
        EXPECT_THAT(library.loadError(), ::testing::StartsWith(c.reason));
        EXPECT_EQ(library.functions().Mix_Init, nullptr);
        EXPECT_EQ(library.functions().Mix_Resume, nullptr);
    }
}

}  // namespace
}  // namespace engine
