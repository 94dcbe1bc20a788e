#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "DeviceLoss.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// A small scene drawn through the offscreen GLES2 path and read back as a PNG. With
// LUMIVANE_KEEP_SCREENSHOTS set the picture is left in the temporary folder to be looked at.
class ScreenshotTest : public SceneTest {
protected:
    BackendKind backendKind() const override { return BackendKind::Offscreen; }

    Image takeScreenshot() {
        const std::string path = temporaryPng("engine_screenshot");
        EXPECT_TRUE(renderer->saveScreenshot(path));
        Image shot = Image::fromFile(path);
        if (!std::getenv("LUMIVANE_KEEP_SCREENSHOTS")) std::remove(path.c_str());
        return shot;
    }
};

// Whether `c` is within `tolerance` of (r, g, b) on every channel.
bool near(Color4B c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

TEST_F(ScreenshotTest, SpritesLabelsBarsAndParticlesShowWhereTheTreeSays) {
    Sprite* background = Sprite::create("dot.png");
    background->setAnchorPoint({0, 0});
    background->setScaleX(100);
    background->setScaleY(60);
    background->setColor({40, 60, 90});
    scene->addChild(background, -1);

    Sprite* picture = Sprite::create("quadrants.png");
    picture->setPosition(200, 240);
    picture->setScale(2);
    picture->setRotation(45);
    scene->addChild(picture);

    Label* title = Label::create("Lumivane \xE4\xBD\xA0\xE5\xA5\xBD", "Arial", 48);
    title->setPosition(400, 420);
    title->setColor({255, 230, 0});
    scene->addChild(title);

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("strip.png"));
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setScale(2);
    bar->setPercentage(50);
    bar->setPosition(600, 240);
    scene->addChild(bar);

    ParticleSystem* burst = ParticleSystem::createExplosion(100);
    burst->setTexture(TextureCache::getInstance().addImage("dot.png"));
    burst->setStartColor({1, 1, 1, 1});
    burst->setPosition(600, 100);
    scene->addChild(burst);
    step(10);

    const Image shot = takeScreenshot();
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 480);
    auto at = [&](int x, int designY) { return pixelAt(shot, x, 479 - designY); };
    EXPECT_TRUE(near(at(5, 5), 40, 60, 90)) << at(5, 5);
    // Turned by 45 degrees clockwise, the picture's red top-left quarter points straight up.
    EXPECT_TRUE(near(at(200, 300), 255, 0, 0)) << at(200, 300);
    EXPECT_TRUE(near(at(200, 180), 255, 255, 255)) << at(200, 180);
    // The bar keeps the bottom half of the strip: red at its left end, nothing above.
    EXPECT_TRUE(near(at(480, 230), 255, 0, 0)) << at(480, 230);
    EXPECT_TRUE(near(at(480, 260), 40, 60, 90)) << at(480, 260);
    int yellow = 0;
    for (int x = 250; x < 550; ++x) {
        for (int y = 400; y < 440; ++y) yellow += near(at(x, y), 255, 230, 0, 30);
    }
    EXPECT_GT(yellow, 200) << "the title's letters are drawn in its colour";
    int particles = 0;
    for (int x = 500; x < 700; ++x) {
        for (int y = 0; y < 200; ++y) particles += at(x, y).r > 100 && at(x, y).b > 100;
    }
    EXPECT_GT(particles, 50);
}

// Uploaded pictures and texts keep no pixels; when the device copies are lost (the host's
// surface made anew, or the renderer's GL context made anew) the picture is decoded again from its
// file and the text drawn again, and the frame looks as before.
TEST_F(ScreenshotTest, TexturesComeBackFromTheirSourcesAfterTheSurfaceIsLost) {
    const struct {
        const char* how;
        bool (*lose)(Renderer&);
    } losses[] = {
        {"reloadAllTextures",
         [](Renderer&) {
             TextureCache::getInstance().reloadAllTextures();
             return true;
         }},
        {"loseDevice", harness::loseDevice},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.how);
        scene->removeAllChildren();
        TextureCache::getInstance().removeAllTextures();
        Sprite* picture = Sprite::create("quadrants.png");
        picture->setPosition(300, 240);
        scene->addChild(picture);
        Label* title = Label::create("Lumivane \xE4\xBD\xA0\xE5\xA5\xBD", "Arial", 48);
        title->setPosition(400, 420);
        scene->addChild(title);
        step();
        const Image before = takeScreenshot();
        EXPECT_EQ(picture->getTexture()->keptBytes(), 0u);
        EXPECT_EQ(title->getTexture()->keptBytes(), 0u);
        const uint64_t decoded = Image::decodeCount();
        ASSERT_TRUE(loss.lose(*renderer));
        EXPECT_EQ(picture->getTexture()->deviceTexture(renderer.get()), nullptr);
        step();
        EXPECT_EQ(Image::decodeCount(), decoded + 1) << "the picture is read again";
        EXPECT_EQ(title->getTexture()->keptBytes(), 0u);
        EXPECT_EQ(takeScreenshot().rgba, before.rgba);
    }
}

}  // namespace
}  // namespace engine
