/*
 * Checks a backend that opens its device on a thread of its own while the caller goes on. The
 * factory passed to it runs there, the first call through the engine waits for its result, and the
 * destructor waits too if no call came. A recording device stands at the far end where a test has
 * to see which calls got through.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/services/AudioEngine.h"
#include "engine/services/DeferredAudioBackend.h"
#include "engine/services/RecordingAudioBackend.h"
#include "tests/engine/ScopedSearchPaths.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Operation = AudioCall::Operation;

class DeferredAudioBackendTest : public ::testing::Test {
protected:
    // The engine is shared by all tests, so the backend must not stay in it after its test.
    void TearDown() override { audio.setBackend(nullptr); }

    engine::testing::ScopedSearchPaths paths{{engine::testing::kServicesData}};
    AudioEngine& audio = AudioEngine::getInstance();
};

TEST_F(DeferredAudioBackendTest, OpensOnAnotherThreadWithoutHoldingTheCallerBack) {
    std::promise<void> constructed;
    std::shared_future<void> released = constructed.get_future().share();
    std::thread::id openedOn;
    bool openedAfterConstruction = false;
    // Borrowed from the backend, which owns the device; it is valid until TearDown removes the
    // backend.
    RecordingAudioBackend* device = nullptr;
    auto backend = std::make_unique<DeferredAudioBackend>([&] {
        openedOn = std::this_thread::get_id();
        // An opening run inside the constructor would wait here in vain.
        openedAfterConstruction = released.wait_for(5s) == std::future_status::ready;
        auto opened = std::make_unique<RecordingAudioBackend>();
        device = opened.get();
        return opened;
    });
    // Fulfilled only once the constructor has returned, which is what the factory waits to see.
    constructed.set_value();
    audio.setBackend(std::move(backend));

    // This call waits for the opening, so the variables the factory wrote can be read below
    // without a lock.
    audio.playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(openedAfterConstruction);
    EXPECT_NE(openedOn, std::this_thread::get_id());
    ASSERT_NE(device, nullptr);
    const std::vector<AudioCall> expected = {{Operation::PlayMusic, "tone.mp3", true}};
    EXPECT_EQ(device->calls(), expected);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(DeferredAudioBackendTest, WithoutADeviceTheCallsStillWork) {
    // A factory may give null. The engine must still track playing and paused music and hand out
    // effect ids other than 0.
    audio.setBackend(std::make_unique<DeferredAudioBackend>([] { return nullptr; }));
    audio.playBackgroundMusic("tone.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);
}

TEST_F(DeferredAudioBackendTest, ReleasedBeforeItsFirstUseWaitsForTheOpening) {
    std::atomic<bool> finished = false;
    {
        // No call is made on this backend, so only its destructor can wait. The factory refers to
        // a local variable and sleeps 50 ms, which makes it likely to be still running when the
        // block ends.
        DeferredAudioBackend backend([&] {
            std::this_thread::sleep_for(50ms);
            finished = true;
            return std::make_unique<RecordingAudioBackend>();
        });
    }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace engine
