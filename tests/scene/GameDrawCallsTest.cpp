// The draw calls of a game's frames on the offscreen GLES2 path: the HUD's pictures and labels
// share texture pages, and the field's pictures batches that draw from two atlases at once.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

class GameDrawCallsTest : public GameTest {
protected:
    GameDrawCallsTest() : GameTest(harness::Harness::Options{.offscreen = true, .seed = 7}) {}

    // Steps `count` frames, noting each one's draw calls and its batches of other textures
    // than the field's atlases.
    void noteFrames(int count) {
        for (int i = 0; i < count; ++i) {
            h.frames(1);
            calls.push_back(h.renderer()->lastDrawCalls());
            int others = 0;
            for (const auto& batch : engine::Director::getInstance().getRenderQueue().batches()) {
                const auto textures = std::span(batch.textures).first(batch.textureCount);
                const bool ofTheField =
                    std::any_of(textures.begin(), textures.end(), [](engine::Texture* texture) {
                        return texture && texture->name().find("/pic/P") != std::string::npos;
                    });
                if (!ofTheField) ++others;
            }
            batchesOutsideTheField.push_back(others);
        }
    }

    std::vector<int> calls;
    std::vector<int> batchesOutsideTheField;
};

}  // namespace

TEST_F(GameDrawCallsTest, EveryFrameOfAGameDrawsInAFewCalls) {
    startGame({.chapter = 1, .level = 1});
    noteFrames(210);  // the start countdown
    for (int round = 0; round < 4; ++round) {
        h.drag(round % 2 ? engine::Vec2{650, 250} : engine::Vec2{150, 250},
               round % 2 ? engine::Vec2{150, 250} : engine::Vec2{650, 250});
        noteFrames(30);
    }
    ASSERT_FALSE(calls.empty());
    // The backdrop and the HUD frame, a page of pictures and labels under the field's effects
    // and one over the field: every other picture and label of the HUD is on those pages.
    EXPECT_LE(*std::max_element(batchesOutsideTheField.begin(), batchesOutsideTheField.end()), 4);
    // The field's two atlases overlap in turn, and their pictures share batches of both.
    EXPECT_LE(*std::max_element(calls.begin(), calls.end()), 12) << "the busiest frame";
}
