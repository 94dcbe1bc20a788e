// The desktop program and the libraries it opens as it runs rather than loads with itself:
// SDL_image and SDL_ttf on a thread of their own from the start, SDL_mixer while the logo shows.
// A machine that cannot load one of them gets what a missing picture, a missing font or a
// silent device gives, and one log line that says why.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../engine/TemporaryFolder.h"
#include "AppDelegate.h"
#include "ProgramRun.h"

namespace {

class ProgramLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!virtualDisplays()) GTEST_SKIP() << "no xvfb-run";
    }

    // Plays the start (the logo, the fade, the start screen and its music) with `options` (in a
    // window, by default, on SDL's silent device, which still plays in time) and `environment`
    // added; what it logged.
    ProgramRun playStart(const std::string& environment, const std::string& options = "") const {
        return runOnVirtualDisplay(
            "env SDL_AUDIODRIVER=dummy " + environment + " '" + LUMIVANE_PROGRAM + "' " + options +
            " --seed 1 --resources '" LUMIVANE_SOURCE_DIR "/Resources' --writable '" +
            save_.path() + "' --script '" LUMIVANE_TEST_DATA "/desktop/start.txt' 2>&1 >/dev/null");
    }

    // Every line of `log` that holds `text`.
    static std::string linesWith(const std::string& log, const std::string& text) {
        std::istringstream lines(log);
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            if (line.find(text) != std::string::npos) found += line + "\n";
        }
        return found;
    }

    engine::testing::TemporaryFolder save_;
};

// Whether this build opens SDL_image as it runs (the address sanitizer's links it).
constexpr bool kOpensImage = LUMIVANE_OPENS_IMAGE;
constexpr const char* kImage = "libSDL2_image-2.0.so.0";

// The loader's log (LD_DEBUG=files) of a library the program opened rather than loaded with it.
std::string openedByTheProgram(const std::string& file) {
    return "file=" + file + " [0];  dynamically loaded by";
}

TEST_F(ProgramLibrariesTest, TheLibrariesAreOpenedOnceTheProgramRunsAndDrawAndPlayTheStart) {
    const ProgramRun run = playStart("LD_DEBUG=files");
    ASSERT_EQ(run.status, 0) << linesWith(run.log, "SDL2_");
    for (const char* file : {kImage, "libSDL2_ttf-2.0.so.0", "libSDL2_mixer-2.0.so.0"}) {
        if (file == kImage && !kOpensImage) continue;
        EXPECT_NE(linesWith(run.log, openedByTheProgram(file)), "") << file << "\n"
                                                                    << linesWith(run.log, file);
    }
    // Every picture of the logo and the start screen was decoded, every label drawn, the music
    // played.
    for (const char* failure :
         {"image:", "TextureCache:", "Label:", "FontRegistry: no", "AudioEngine:"}) {
        EXPECT_EQ(linesWith(run.log, failure), "") << failure;
    }
}

TEST_F(ProgramLibrariesTest, ALibraryThatCannotBeLoadedGivesOneLogLineAndTheGameWithoutIt) {
    const struct {
        const char* file;
        // The offscreen runs: a window would keep the broken-content message box open until a
        // player closed it.
        const char* options;
        int status;
        const char* logged;
        // What the game does without it.
        const char* then;
    } cases[] = {
        // No picture can be decoded: the logo is the first, and the game stops on it.
        {kImage, "--offscreen", kExitContentMissing, "image: no picture library: ",
         "the game stopped on broken content: Background/frontPage2.png: the logo picture cannot "
         "be shown"},
        // No font can be opened: the labels are drawn as a font that cannot be opened leaves them.
        {"libSDL2_ttf-2.0.so.0", "--offscreen", 0,
         "FontRegistry: no font library: ", "Label: cannot draw"},
        // A silent game.
        {"libSDL2_mixer-2.0.so.0", "", 0, "AudioEngine: no audio library: ", nullptr},
    };
    for (const auto& c : cases) {
        if (c.file == kImage && !kOpensImage) continue;
        SCOPED_TRACE(c.file);
        const engine::testing::TemporaryFolder libraries;
        libraries.write(c.file, "");
        const ProgramRun run = playStart("LD_LIBRARY_PATH='" + libraries.path() + "'", c.options);
        EXPECT_EQ(run.status, c.status) << run.log;
        // The only line of its writer.
        const std::string writer(c.logged, std::string(c.logged).find(':') + 1);
        EXPECT_EQ(linesWith(run.log, writer),
                  c.logged + libraries.path() + c.file + ": file too short\n")
            << run.log;
        if (c.then) {
            EXPECT_NE(linesWith(run.log, c.then), "") << run.log;
        }
    }
}

// On an X server the window's GL is opened through EGL, the faster start; where EGL cannot be
// loaded, through GLX, and the game still draws.
TEST_F(ProgramLibrariesTest, TheWindowsGlIsOpenedThroughEglOrElseThroughGlx) {
    const struct {
        const char* environment;
        const char* opened;
        const char* logged;
    } cases[] = {
        {"", "libEGL_mesa.so.0", nullptr},
        {"SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1", "libGLX_mesa.so.0",
         "backend: no EGL (Could not load EGL library); GL through GLX\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        const ProgramRun run = playStart(std::string("LD_DEBUG=files ") + c.environment);
        EXPECT_EQ(run.status, 0) << linesWith(run.log, "backend:");
        EXPECT_NE(linesWith(run.log, "file=" + std::string(c.opened) + " [0];  dynamically"), "");
        EXPECT_EQ(linesWith(run.log, "backend: no EGL"), c.logged ? c.logged : "");
        EXPECT_NE(linesWith(run.log, "backend: drawing with the engine's GLES2 batches"), "");
    }
}

}  // namespace
