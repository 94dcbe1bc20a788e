/*
 * Checks how names are turned into full paths through an ordered list of search folders, how files
 * are read and where the writable folder lies. Each test writes its own files into temporary
 * folders and asks the shared file object for them. Paths and settings of that object are put back
 * after the test, as other tests use it too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "tests/engine/ScopedSearchPaths.h"
#include "tests/engine/TemporaryFolder.h"

namespace engine {
namespace {

using engine::testing::TemporaryFolder;

// Each test gets two search folders of its own; the shared search paths are restored after
// and the writable folder goes back to its default.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }
    void TearDown() override { files.setWritablePath(""); }

    FileUtils& files = FileUtils::getInstance();
    TemporaryFolder first;
    TemporaryFolder second;
    // Declared after the folders because it needs their paths. Members are destroyed in reverse,
    // so the search paths are restored before the folders go.
    engine::testing::ScopedSearchPaths paths{{first.path(), second.path()}};
};

TEST_F(FileUtilsTest, DefaultSearchFolderComesFromTheEnvironment) {
    const char* resources = std::getenv("LUMIVANE_RESOURCES");
    std::string expected = resources ? std::string(resources) + "/"
                                     : std::filesystem::current_path().string() + "/Resources/";
    // The saved paths are those from before this test, so this holds only if every earlier test
    // put them back.
    EXPECT_EQ(paths.saved(), std::vector<std::string>{expected});
}

TEST_F(FileUtilsTest, FirstSearchFolderHoldingTheNameWins) {
    second.write("data/info.txt", "second");
    EXPECT_EQ(files.fullPathForFilename("data/info.txt"), second.path() + "data/info.txt");
    // The name was already found in the second folder. The new file in the first one must win at
    // once, so an earlier answer may not be kept.
    first.write("data/info.txt", "first");
    EXPECT_EQ(files.fullPathForFilename("data/info.txt"), first.path() + "data/info.txt");
    EXPECT_EQ(files.getStringFromFile("data/info.txt"), "first");
}

// A missing file gives empty results and a log line; callers need not expect an exception.
TEST_F(FileUtilsTest, MissingNameIsEmptyWithLogLine) {
    EXPECT_EQ(files.fullPathForFilename("nothing/here.png"), "");
    EXPECT_FALSE(files.isFileExist("nothing/here.png"));
    EXPECT_EQ(files.getStringFromFile("nothing/here.png"), "");
    EXPECT_TRUE(files.getDataFromFile("nothing/here.png").empty());
    EXPECT_TRUE(Log::contains("\"nothing/here.png\" not found"));
}

TEST_F(FileUtilsTest, FolderIsNotAFile) {
    first.write("sound/effect/a.wav", "x");
    EXPECT_FALSE(files.isFileExist("sound/effect"));
    EXPECT_EQ(files.getStringFromFile("sound/effect"), "");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
    std::string path = second.write("abs.txt", "absolute");
    // With no search folders left, only the path itself can lead to the file.
    files.setSearchPaths({});
    EXPECT_EQ(files.fullPathForFilename(path), path);
    EXPECT_TRUE(files.isFileExist(path));
    EXPECT_EQ(files.getStringFromFile(path), "absolute");
    EXPECT_FALSE(files.isFileExist(path + ".missing"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextAndBytes) {
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end. The mixed line ends show that nothing is translated on reading.
    const std::string binary("\x00\xFFline\n\r\nEnd", 12);
    first.write("bin.dat", binary);
    first.write("empty.txt", "");
    EXPECT_EQ(files.getStringFromFile("bin.dat"), binary);
    EXPECT_EQ(files.getDataFromFile("bin.dat"), std::vector<uint8_t>(binary.begin(), binary.end()));
    // An empty file reads the same as a missing one, so only this check tells them apart.
    EXPECT_TRUE(files.isFileExist("empty.txt"));
    EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
}

TEST_F(FileUtilsTest, UnicodeNamesResolve) {
    // Both the folder and the file name are UTF-8 bytes outside ASCII.
    first.write("\xE4\xB8\xAD\xE6\x96\x87/\xE5\x9B\xBE.txt", "unicode");
    EXPECT_EQ(files.getStringFromFile("\xE4\xB8\xAD\xE6\x96\x87/\xE5\x9B\xBE.txt"), "unicode");
}

TEST_F(FileUtilsTest, RelativeSearchFolderGivesFullPathsThatResolveToThemselves) {
    first.write("pic/P3.png", "atlas");
    std::string relative = std::filesystem::relative(first.path()).string();
    // Guards the point of the test: with an absolute folder it would prove nothing.
    ASSERT_FALSE(std::filesystem::path(relative).is_absolute());
    files.setSearchPaths({relative});
    std::string full = files.fullPathForFilename("pic/P3.png");
    EXPECT_EQ(full, first.path() + "pic/P3.png");
    // Callers may pass a full path back in, so resolving it once more must not change it.
    EXPECT_EQ(files.fullPathForFilename(full), full);
    EXPECT_EQ(files.getStringFromFile(full), "atlas");
}

TEST_F(FileUtilsTest, AddedSearchFolderIsSearchedLastAndSlashIsAdded) {
    TemporaryFolder third;
    third.write("only-third.txt", "3");
    // Cuts off the final slash, which the search list is expected to add again.
    std::string folder = third.path().substr(0, third.path().size() - 1);
    files.addSearchPath(folder);
    EXPECT_EQ(files.getSearchPaths().back(), third.path());
    EXPECT_EQ(files.getStringFromFile("only-third.txt"), "3");
}

TEST_F(FileUtilsTest, WritableFolderEndsWithSlashAndIsCreated) {
    // Two levels that do not exist yet, so both have to be created.
    std::string folder = first.path() + "save/slot";
    files.setWritablePath(folder);
    EXPECT_EQ(files.getWritablePath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace engine
