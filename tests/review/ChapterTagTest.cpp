#include <algorithm>
#include <cstdint>
#include <utility>

#include "../scene/GameFixture.h"
#include "InkRows.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using ChapterTagTest = GameTest;

// The level progress written on the chapter tag of a game lies on the tag, clear of the
// chapter's name.
TEST_F(ChapterTagTest, TheProgressIsWrittenUnderTheChapterNameOnTheTag) {
    for (int chapter = 1; chapter <= 7; ++chapter) {
        SCOPED_TRACE(chapter);
        GameScene* game = startGame({.chapter = chapter, .level = 2});
        h.frames(1);
        const engine::Sprite* tag = game->getChapterTag();
        const engine::Label* progress = game->getProgressLabel();
        ASSERT_NE(tag, nullptr);
        ASSERT_NE(progress, nullptr);
        ASSERT_NE(progress->getTexture(), nullptr) << "the progress shows";
        // The name is drawn in white on the tag.
        const auto name = harness::rowsWhere(tag->getTexture()->pixels(), [](const uint8_t* p) {
            return p[3] > 200 && std::min({p[0], p[1], p[2]}) > 250;
        });
        const auto ink = harness::inkedRows(progress->getTexture()->pixels(), 64);
        ASSERT_GE(name.first, 0);
        ASSERT_GE(ink.first, 0);
        // Screen heights of the rows.
        const float tagTop =
            tag->getPositionY() + tag->getContentSize().height * tag->getScaleY() / 2;
        const float tagBottom = tagTop - tag->getContentSize().height * tag->getScaleY();
        const float nameBottom = tagTop - static_cast<float>(name.second) * tag->getScaleY();
        const float boxTop = progress->getPositionY() + progress->getContentSize().height / 2;
        const float inkTop = boxTop - static_cast<float>(ink.first);
        const float inkBottom = boxTop - static_cast<float>(ink.second);
        EXPECT_LT(inkTop, nameBottom) << "below the name";
        EXPECT_GE(inkBottom, tagBottom) << "on the tag";
    }
}

}  // namespace
