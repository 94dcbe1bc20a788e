/*
 * Pages through the help with taps and checks the page picture, the two buttons, the closing
 * callback and the opacity of what is drawn. The help lies over a button scaled to fill the
 * screen, so a touch that gets through raises belowPresses_. One button serves as forward on the
 * earlier pages and as OK on the last, which is why the tests check its picture along with the
 * page number. The opacity test reads the quads of the last frame from the render queue and needs
 * no screenshot.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Harness.h"
#include "MenuTestKit.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "menus/HelpLayer.h"

namespace {

// The help pages over a screen with a button of its own.
class HelpLayerTest : public ::testing::Test {
protected:
    // Where the back and forward buttons sit.
    static constexpr engine::Vec2 kBack{112, 240};
    static constexpr engine::Vec2 kForward{688, 240};

    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        engine::MenuItem* below = engine::MenuItemImage::create(
            "UI/baseBtn.png", "UI/baseBtn.png", [this](engine::MenuItem*) { ++belowPresses_; });
        below->setScale(10);  // covers the whole screen
        // The button below joins the scene before the help, so the help lies in front and is the
        // one to take touches.
        scene->addChild(engine::Menu::createWithItems({below}));
        help_ = HelpLayer::create();
        help_->setOkCallback([this] { ++okCalls_; });
        scene->addChild(help_);
        harness_.run(scene);
    }
    [[nodiscard]] engine::Node* button(int tag) const { return harness_.findByTag(tag, help_); }
    [[nodiscard]] bool pageShows(int page) const {
        return menutest::shows(dynamic_cast<engine::Sprite*>(button(HelpLayer::kPageTag)),
                               "tutorial/" + std::to_string(page) + ".png");
    }
    [[nodiscard]] bool forwardShows(const std::string& file) const {
        // The button's picture belongs to its normal image, a separate node, so the item is cast
        // to reach that node first.
        auto* forward = dynamic_cast<engine::MenuItemSprite*>(button(HelpLayer::kForwardTag));
        return menutest::shows(dynamic_cast<engine::Sprite*>(forward->getNormalImage()), file);
    }

    harness::Harness harness_;
    HelpLayer* help_ = nullptr;
    int okCalls_ = 0;
    int belowPresses_ = 0;
};

TEST_F(HelpLayerTest, ButtonsSitWhereTheTestsTapThem) {
    // The other tests tap fixed points; if the layout moves a button sideways by more than 2
    // units, this test says so directly.
    EXPECT_NEAR(menutest::centreOf(button(HelpLayer::kForwardTag)).x, kForward.x, 2);
    EXPECT_NEAR(menutest::centreOf(button(HelpLayer::kBackTag)).x, kBack.x, 2);
}

TEST_F(HelpLayerTest, ForwardFourTimesReachesTheOkPageAndBackReturnsTheForwardPicture) {
    EXPECT_TRUE(pageShows(1));
    EXPECT_FALSE(button(HelpLayer::kBackTag)->isVisible());
    // On page 1 the back button is hidden, and a tap on its place must leave the page number
    // alone.
    harness_.tap(kBack);
    EXPECT_EQ(help_->getPage(), 1) << "a hidden back button cannot be pressed";

    for (int page = 2; page <= 5; ++page) {
        harness_.tap(kForward);
        EXPECT_EQ(help_->getPage(), page);
        EXPECT_TRUE(pageShows(page)) << page;
        EXPECT_TRUE(button(HelpLayer::kBackTag)->isVisible());
        // The picture must be OK on page 5 and something else on pages 2 to 4, so both directions
        // are checked in one line.
        EXPECT_EQ(forwardShows("UI/btn_OK.png"), page == 5) << page;
    }
    harness_.tap(kBack);
    EXPECT_TRUE(pageShows(4));
    // Going back from the last page has to restore the forward picture, or the button would still
    // read OK on page 4.
    EXPECT_TRUE(forwardShows("UI/button_end_continue.png"));
    for (int page = 3; page >= 1; --page) {
        harness_.tap(kBack);
        EXPECT_TRUE(pageShows(page));
    }
    EXPECT_FALSE(button(HelpLayer::kBackTag)->isVisible()) << "hidden again on page 1";
    EXPECT_EQ(okCalls_, 0);
}

TEST_F(HelpLayerTest, OkOnTheLastPageClosesTheHelpAndCallsBackOnce) {
    for (int i = 0; i < 4; ++i) harness_.tap(kForward);
    // Four taps lead from page 1 to page 5, so this fifth one presses OK.
    harness_.tap(kForward);
    EXPECT_EQ(okCalls_, 1);
    EXPECT_EQ(harness_.find<HelpLayer>(), nullptr);
    EXPECT_EQ(belowPresses_, 0);
    harness_.tap(kForward);
    EXPECT_EQ(okCalls_, 1);
    EXPECT_EQ(belowPresses_, 1) << "once the help is gone the screen below takes taps again";
}

TEST_F(HelpLayerTest, EveryTouchIsTakenWhileShown) {
    harness_.tap({400, 240});
    harness_.tap({20, 20});
    // The touch starts on the forward button but ends elsewhere, so the page stays at 1.
    harness_.drag({kForward.x, kForward.y}, {400, 100});
    EXPECT_EQ(belowPresses_, 0);
    EXPECT_EQ(help_->getPage(), 1) << "a touch dragged off the button presses nothing";
}

// The opacities each picture is drawn with in the last frame, by picture ("" for plain colour;
// a picture packed into a shared page is found by where its quad samples the page).
std::map<std::string, std::set<int>> drawnOpacities() {
    std::map<std::string, std::set<int>> opacities;
    const engine::RenderQueue& queue = engine::Director::getInstance().getRenderQueue();
    for (const engine::RenderQueue::Batch& batch : queue.batches()) {
        for (uint32_t i = 0; i < batch.quadCount; ++i) {
            // Quads and slots run in parallel over the whole queue: quad i of a batch is at
            // firstQuad + i in both, and its slot picks one of that batch's textures.
            const engine::Quad& quad = queue.quads()[batch.firstQuad + i];
            engine::Texture* texture = batch.textures[queue.slots()[batch.firstQuad + i]];
            // The middle of the quad's texture area is looked up, since its edges may touch a
            // neighbouring picture: u from 0.25 to 0.75 gives 0.5.
            const engine::Texture* inPage =
                engine::TexturePage::pictureAt(texture, (quad.topLeft.u + quad.bottomRight.u) / 2,
                                               (quad.topLeft.v + quad.bottomRight.v) / 2);
            // A texture that is not a shared page stands for itself, and a quad with no texture is
            // filed under the empty name.
            const engine::Texture* picture = inPage ? inPage : texture;
            opacities[picture ? picture->name() : ""].insert(quad.topLeft.color.a);
        }
    }
    return opacities;
}

TEST_F(HelpLayerTest, ThePagesAndButtonsAreSolidOnTheVeil) {
    // Page 2 is the first page that shows the back button too, so both buttons are drawn.
    harness_.tap(kForward);
    harness_.frames(1);
    const auto drawn = drawnOpacities();
    ASSERT_TRUE(drawn.contains(""));
    // Every quad of plain colour must have alpha 200; a second value in the set would fail the
    // comparison.
    EXPECT_EQ(drawn.at(""), std::set<int>{200}) << "the veil";
    int solid = 0;
    for (const auto& [picture, opacities] : drawn) {
        const bool ofTheHelp = picture.find("tutorial/") != std::string::npos ||
                               picture.find("UI/button_end_") != std::string::npos;
        if (!ofTheHelp) continue;
        EXPECT_EQ(opacities, std::set<int>{255}) << picture;
        ++solid;
    }
    // Entries are counted by picture name, so the count of 3 needs the two buttons to use
    // different pictures.
    EXPECT_EQ(solid, 3) << "the page and both buttons";
}

}  // namespace
