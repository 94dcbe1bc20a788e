/*
 * Checks layers inside a running scene: their default size and placement, when touches and keys
 * reach them, and the quad a colour layer draws. Probe layers write their callbacks to a journal
 * owned by the test, so both who was called and in what order can be compared at once. Input
 * depends on two conditions together, the layer's own switch and its presence in the running
 * scene, and the tests flip each of them separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/TouchInput.h"

namespace engine {
namespace {

using namespace testing_support;

// Records what reaches it, in either touch mode.
class ProbeLayer : public Layer {
public:
    // The journal is borrowed and must outlive the layer's last callback. It is set after init(),
    // so init() must not cause anything to be noted.
    static ProbeLayer* create(std::vector<std::string>* journal, std::string name) {
        auto* layer = new ProbeLayer();
        layer->init();
        layer->journal_ = journal;
        layer->name_ = std::move(name);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch*) override {
        note("began");
        // Returning true claims the touch. With swallowing on, that keeps it from handlers of
        // lower precedence.
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { note("touches began"); }
    void onBackKey() override { note("back"); }
    void onMenuKey() override { note("menu"); }

private:
    void note(const char* what) { journal_->push_back(name_ + " " + what); }
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

using LayerTest = TouchFixture;

TEST_F(LayerTest, NewLayerIsAsLargeAsTheWindowAndPositionedByItsBottomLeftCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(800, 480));
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(100, 50);
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(100, 50));
    // Subtracting the layer's position gives (900 - 100, 530 - 50) = (800, 480), the layer's top
    // right corner.
    EXPECT_EQ(layer->convertToNodeSpace({900, 530}), Vec2(800, 480));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
}

TEST_F(LayerTest, TouchesReachALayerOnlyWhileEnabledAndInTheRunningScene) {
    std::vector<std::string> journal;
    ProbeLayer* layer = ProbeLayer::create(&journal, "layer");
    // Switched on before the layer is in the scene, so the first tap must go unheard. No touch
    // mode is set, and the journal shows that the default is the one that reports "touches began".
    layer->setTouchEnabled(true);
    tap({10, 10});
    scene->addChild(layer);
    tap({10, 10});
    layer->setTouchEnabled(false);
    tap({10, 10});
    layer->setTouchEnabled(true);
    // The layer is still enabled here, so leaving the scene has to be enough to end delivery.
    layer->removeFromParent();
    tap({10, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"layer touches began"}));
    EXPECT_FALSE(touches().hasStandardHandler(layer));
}

TEST_F(LayerTest, TargetedLayersFollowTheirPriorityAndSwallowing) {
    std::vector<std::string> journal;
    ProbeLayer* below = ProbeLayer::create(&journal, "below");
    ProbeLayer* card = ProbeLayer::create(&journal, "card");
    for (ProbeLayer* layer : {below, card}) {
        layer->setTouchMode(TouchMode::Targeted);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
    }
    // Both layers are already registered, so a new priority has to reorder existing handlers: the
    // card comes first although it was added last.
    below->setTouchPriority(TouchPriority::Menu);
    card->setTouchPriority(TouchPriority::Modal);
    tap({10, 10});
    // This also applies to a registered layer. The first tap reached card and below; the second
    // stops at card.
    card->setSwallowsTouches(true);
    tap({10, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"card began", "below began", "card began"}));
}

TEST_F(LayerTest, BackAndMenuKeysReachEveryLayerThatEnabledThem) {
    std::vector<std::string> journal;
    ProbeLayer* shop = ProbeLayer::create(&journal, "shop");
    ProbeLayer* dialog = ProbeLayer::create(&journal, "dialog");
    ProbeLayer* deaf = ProbeLayer::create(&journal, "deaf");
    shop->setKeypadEnabled(true);
    dialog->setKeypadEnabled(true);
    scene->addChild(shop);
    scene->addChild(dialog);
    scene->addChild(deaf);
    KeyDispatcher& keys = Director::getInstance().getKeyDispatcher();
    keys.backKeyPressed();
    // Removal ends key delivery without switching the keypad off, so the menu key reaches the shop
    // alone.
    dialog->removeFromParent();
    keys.menuKeyPressed();
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog back", "shop back", "shop menu"}));
}

TEST_F(LayerTest, ColourLayerDrawsOneUntexturedQuadOverItsSize) {
    LayerColor* shade = LayerColor::create({39, 36, 21, 200}, 300, 100);
    shade->setPosition(20, 10);
    scene->addChild(shade);
    stepFrames(1);
    const auto& quads = Director::getInstance().getRenderQueue().quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].bottomLeft.position, Vec2(20, 10));
    // The position plus the size: 20 + 300 = 320 and 10 + 100 = 110.
    EXPECT_EQ(quads[0].topRight.position, Vec2(320, 110));
    EXPECT_EQ(quads[0].topLeft.color, (Color4B{39, 36, 21, 200}));
    EXPECT_EQ(Director::getInstance().getRenderQueue().batches()[0].textures[0], nullptr);
    // Without a given size the layer takes that of the window.
    EXPECT_EQ(LayerColor::create({0, 0, 0, 255})->getContentSize(), Size(800, 480));
    scene->setOpacity(128);
    stepFrames(1);
    // In integers, 200 * 128 / 255 = 25600 / 255 = 100.
    EXPECT_EQ(Director::getInstance().getRenderQueue().quads()[0].topLeft.color.a, 200 * 128 / 255)
        << "a parent's opacity multiplies the layer's";
}

}  // namespace
}  // namespace engine
