/*
 * Builds sprites from pictures, rectangles, textures and frames, steps the scene, and inspects the
 * quads, batches and draw calls that come out. A sprite's changes show in the drawn data after the
 * next step, so the tests step before they look. Pictures can share a page on the device, so
 * texture coordinates and batch textures go through helpers that relate them to the picture they
 * came from.
 */
#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

using SpriteTest = SceneTest;

// Leaves room for float rounding, which the sine and cosine of a rotation bring in.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(SpriteTest, PictureSpriteHasThePictureSizeAndIsCentredOnItsPosition) {
    Sprite* sprite = Sprite::create("strip.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(128, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(400, 240);
    scene->addChild(sprite);
    step();
    ASSERT_EQ(drawn().quads().size(), 1u);
    const Quad& q = drawn().quads()[0];
    // The 128 x 32 picture reaches 64 and 16 to each side of (400, 240), which gives corners (336,
    // 224) and (464, 256).
    expectNear(q.bottomLeft.position, {336, 224});
    expectNear(q.topRight.position, {464, 256});
    EXPECT_EQ(drawn().batches()[0].textures[0], drawnFrom(sprite->getTexture()));
}

TEST_F(SpriteTest, MissingPicturesAndNullSourcesGiveNoSprite) {
    // An unusable source gives a null pointer instead of an empty sprite, so callers have to check
    // the result.
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::create("corrupt.png", {0, 0, 4, 4}), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteFrame::create("absent.png", {0, 0, 1, 1}), nullptr);
    EXPECT_TRUE(Log::contains("Sprite: no picture for absent.png"));
    step();
}

TEST_F(SpriteTest, TextureRectangleSetsSizeAndTextureCoordinatesTopLeftOrigin) {
    Sprite* sprite = Sprite::create("strip.png", {32, 0, 32, 16});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    scene->addChild(sprite);
    step();
    const Quad& q = drawn().quads().at(0);
    const Texture& texture = *sprite->getTexture();
    // In the 128 x 32 strip the rectangle spans 32/128 = 0.25 to 64/128 = 0.5 across and 0 to
    // 16/32 = 0.5 down, with y counted from the top.
    EXPECT_FLOAT_EQ(coordsInPicture(q.topLeft, texture).x, 0.25f);
    EXPECT_FLOAT_EQ(coordsInPicture(q.topLeft, texture).y, 0.0f);
    EXPECT_FLOAT_EQ(coordsInPicture(q.bottomRight, texture).x, 0.5f);
    EXPECT_FLOAT_EQ(coordsInPicture(q.bottomRight, texture).y, 0.5f);

    sprite->setFlippedX(true);
    step();
    // Flipping swaps the texture coordinates of left and right; the top left corner now gets what
    // was the right edge.
    EXPECT_FLOAT_EQ(coordsInPicture(drawn().quads().at(0).topLeft, texture).x, 0.5f);

    // Empties the log so that the check below can match just the message of the next call.
    Log::clear();
    sprite->setTextureRect({100, 0, 64, 64});
    // The rectangle is cut to the picture: 128 - 100 = 28 wide and 32 high, and the cut is logged.
    EXPECT_EQ(sprite->getTextureRect(), Rect(100, 0, 28, 32));
    EXPECT_TRUE(Log::contains("reaches outside"));

    // The last third of the strip, in rounded widths, ends a hundredth past its edge: no
    // complaint, and the frame stays inside.
    Log::clear();
    sprite->setTextureRect({85.34f, 0, 42.67f, 16});
    EXPECT_FLOAT_EQ(sprite->getTextureRect().maxX(), 128.0f);
    EXPECT_FALSE(Log::contains("reaches outside"));
}

TEST_F(SpriteTest, TransformColourAndOpacityReachTheQuad) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setPosition(100, 50);
    scene->addChild(parent);
    Sprite* sprite = Sprite::create("dot.png");
    sprite->setScale(2);
    sprite->setRotation(90);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    parent->addChild(sprite);
    step();
    // The 8 x 8 dot, doubled, reaches 8 to each side of the parent's position (100, 50). A
    // clockwise quarter turn takes (x, y) to (y, -x), so the corner at (-8, -8) goes to (-8, 8),
    // that is (92, 58).
    const Quad& q = drawn().quads().at(0);
    // A quarter turn clockwise carries the bottom-left corner to the top left.
    expectNear(q.bottomLeft.position, {92, 58});
    expectNear(q.bottomRight.position, {92, 42});
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64. The red stays 255, so the
    // colour is not multiplied by the alpha here.
    EXPECT_EQ(q.bottomLeft.color, (Color4B{255, 0, 0, 64}));
}

TEST_F(SpriteTest, SpriteFrameSwapsTextureRectangleAndSize) {
    RefPtr<SpriteFrame> second = SpriteFrame::create("strip.png", {32, 0, 32, 32});
    RefPtr<SpriteFrame> photo = SpriteFrame::create("photo.jpg", {0, 0, 40, 30});
    ASSERT_TRUE(second && photo);
    Sprite* sprite = Sprite::createWithSpriteFrame(second);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(second));
    sprite->setSpriteFrame(photo);
    EXPECT_TRUE(sprite->isFrameDisplayed(photo));
    EXPECT_FALSE(sprite->isFrameDisplayed(second));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_EQ(sprite->getTexture(), photo->getTexture());
    // A null frame is ignored and the sprite keeps the one it has.
    sprite->setSpriteFrame(nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(photo));
}

TEST_F(SpriteTest, FrameCacheKeepsFramesUntilRemoved) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // The cache is shared by the whole process, so what earlier tests left in it has to go first.
    frames.removeSpriteFrames();
    frames.addSpriteFrame(SpriteFrame::create("strip.png", {0, 0, 32, 32}), "red");
    RefPtr<SpriteFrame> held = SpriteFrame::create("strip.png", {32, 0, 32, 32});
    frames.addSpriteFrame(held, "green");
    // Lets go of the temporary references from creation. After it "red" is held by the cache alone
    // and counts as unused, while `held` still keeps "green".
    step();
    ASSERT_NE(frames.getSpriteFrameByName("red"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("red")->getRect(), Rect(0, 0, 32, 32));
    EXPECT_EQ(frames.getSpriteFrameByName("none"), nullptr);
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getSpriteFrameByName("red"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("green"), held.get());
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.size(), 0u);
}

TEST_F(SpriteTest, SiblingsOfOneTextureBatchTogetherUntilAnotherTextureComes) {
    // All three come from one picture and are drawn one after another, so they fit in a single
    // batch.
    for (int i = 0; i < 3; ++i)
        scene->addChild(Sprite::create("strip.png", {32.0f * i, 0, 32, 32}));
    step();
    EXPECT_EQ(drawn().batches().size(), 1u);
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    // A label's text shares the pictures' page; a batch draws from a second texture too, and a
    // third breaks the run.
    scene->addChild(Label::create("x", "Arial", 20));
    step();
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    scene->addChild(Sprite::createWithTexture(
        Texture::create({2, 2, PixelBytes(16, 255)}, "a texture of its own", {})));
    step();
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    scene->addChild(Sprite::createWithTexture(
        Texture::create({2, 2, PixelBytes(16, 255)}, "another of its own", {})));
    // After the break this picture joins the new batch as its second texture, so the count is 2
    // and not 3.
    scene->addChild(Sprite::create("strip.png"));
    step();
    EXPECT_EQ(renderer->lastDrawCalls(), 2);
}

TEST_F(SpriteTest, EmptySpriteAndInvisibleSpriteDrawNothing) {
    // A sprite without a texture is valid in the tree but adds no quad.
    scene->addChild(Sprite::create());
    Sprite* hidden = Sprite::create("dot.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    step();
    EXPECT_TRUE(drawn().quads().empty());
}

}  // namespace
}  // namespace engine
