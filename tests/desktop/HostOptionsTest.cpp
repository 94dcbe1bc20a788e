/*
 * Feeds argument lists to parseHostOptions and checks the options, or the refusal, that come back.
 * Success depends on a content folder that exists, so the tests that expect it either step into
 * the source folder or name the folder outright.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HostOptions.h"

namespace host {
namespace {

// The macro has to expand to a string literal, because the two parts are joined at compile time.
constexpr const char* kResources = LUMIVANE_SOURCE_DIR "/Resources";

TEST(HostOptions, DefaultsOpenAnEightHundredByFourHundredEightyWindow) {
    // The default content folder is the working folder's Resources, which must be there.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(LUMIVANE_SOURCE_DIR);
    ParsedOptions parsed = parseHostOptions({});
    // The working folder belongs to the whole process, so it is put back before an assertion can
    // leave the test.
    std::filesystem::current_path(working);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.windowWidth, 800);
    EXPECT_EQ(parsed.options.windowHeight, 480);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.seed.has_value());
    EXPECT_EQ(parsed.options.resources, "Resources");
}

TEST(HostOptions, ReadsEveryOption) {
    ParsedOptions parsed = parseHostOptions({"--resources", kResources, "--writable", "/w 2",
                                             "--seed", "42", "--window", "1280x720", "--offscreen",
                                             "--script", "play.txt", "--frame-times", "f.txt"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const HostOptions& o = parsed.options;
    EXPECT_EQ(o.resources, kResources);
    EXPECT_EQ(o.writable, "/w 2");
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    // No argument asks for this: --offscreen turns it on as well.
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.offscreen);
    EXPECT_EQ(o.script, "play.txt");
    EXPECT_EQ(o.frameTimes, "f.txt");
}

TEST(HostOptions, RejectsBadValues) {
    // In order: a missing value, a seed that is no number, a window without a height, one too
    // small, a negative height, an unknown option and a seed too long for 64 bits.
    const std::vector<std::vector<std::string>> bad = {{"--seed"},
                                                       {"--seed", "x"},
                                                       {"--window", "800"},
                                                       {"--window", "10x10"},
                                                       {"--window", "800x-480"},
                                                       {"--fullscreen"},
                                                       {"--seed", "99999999999999999999999"}};
    for (const auto& arguments : bad) {
        EXPECT_FALSE(parseHostOptions(arguments).ok()) << arguments[0];
    }
}

}  // namespace
}  // namespace host
