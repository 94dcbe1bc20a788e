// One picture on the field: its turn, hit test, wrong mark, swing, animation and swap.
#include <cmath>

#include "FieldFixture.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "pic/PicFramesCache.h"

namespace {

class PicBoxTest : public FieldTest {
protected:
    void SetUp() override {
        loadFixture("mixed.xml");
        StageConfig::getInstance()->gameMode = ModeNormal;
        layer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        h.run(scene);
    }
    // The frames of a fixture picture.
    static const PicFramesCache::Frames& framesOf(const std::string& key) {
        // Ordinary pictures are searched first; a key that is not among them, such as the coin, is
        // looked up as a special picture. The result refers to the cached frames, so tests can
        // compare frames by pointer.
        for (const auto& info : PicData::getInstance()->getPictures()) {
            if (info->key == key) return *PicFramesCache::getInstance()->getFrames(info.get());
        }
        return *PicFramesCache::getInstance()->getFrames(PicData::getInstance()->getSpecial(key));
    }
    // A box at field scale on the running layer.
    PicBox* boxOf(const std::string& key, bool tilt, float angle, engine::Vec2 at = {400, 240}) {
        PicBox* box = PicBox::create(framesOf(key), tilt, angle);
        box->setScale(0.8f);
        box->setPosition(at);
        layer->addChild(box);
        return box;
    }
    static bool hits(const PicBox* box, engine::Vec2 at) {
        // The touch is given in screen coordinates, which match layer coordinates here because the
        // layer is never moved.
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(1, at));
        return box->hitTest(touch.get());
    }

    engine::Layer* layer = nullptr;
};

}  // namespace

TEST_F(PicBoxTest, AnUntiltedBoxIsUprightWhateverTheAngle) {
    PicBox* box = boxOf("P2_apple", false, 90);
    EXPECT_EQ(box->getView()->getRotation(), 0);
    EXPECT_EQ(box->getRotation(), 0);
}

TEST_F(PicBoxTest, ATiltedBoxIsTurnedOneToEighteenDegreesOffItsAngle) {
    std::set<int> seen;
    // Whole tilts of 1 to 18 degrees to either side make 36 values. If they are drawn evenly, 200
    // boxes give each about five or six times, enough to see both ends of both ranges.
    for (int i = 0; i < 200; ++i) {
        PicBox* box = boxOf("P2_apple", true, 90);
        // Taking off the requested 90 leaves just the random tilt.
        const float tilt = box->getView()->getRotation() - 90;
        EXPECT_GE(std::fabs(tilt), 1);
        EXPECT_LE(std::fabs(tilt), 18);
        EXPECT_EQ(tilt, std::round(tilt));
        seen.insert(static_cast<int>(tilt));
    }
    EXPECT_TRUE(seen.count(18) && seen.count(-18) && seen.count(1) && seen.count(-1));
    EXPECT_EQ(seen.count(0), 0u);
}

TEST_F(PicBoxTest, TheHitAreaIsTheFrameRectangleTurnedAndScaledWithThePicture) {
    // 119 x 41 at scale 0.8 is 95.2 x 32.8 on screen.
    PicBox* flat = boxOf("P2_apple", false, 0);
    // Half the size on screen is 47.6 x 16.4, so 47 and 16 fall inside while 49 and 17 fall
    // outside.
    EXPECT_TRUE(hits(flat, {400 + 47, 240 + 16})) << "a transparent corner still hits";
    EXPECT_FALSE(hits(flat, {400 + 49, 240}));
    EXPECT_FALSE(hits(flat, {400, 240 + 17}));

    PicBox* turned = boxOf("P2_apple", false, 0, {200, 240});
    // The turn is set on the view and not on the box, and the hit area must follow it: 47 units
    // now hit upwards and miss sideways.
    turned->getView()->setRotation(90);
    EXPECT_TRUE(hits(turned, {200, 240 + 47}));
    EXPECT_FALSE(hits(turned, {200 + 47, 240}));

    PicBox* pressed = boxOf("P2_apple", false, 0, {600, 240});
    // Half of 107.1 is 53.55, so a touch 53 units out hits. Back at 0.8 the half width is 47.6 and
    // the same touch misses, so the scale is read at the time of the touch.
    pressed->setScale(0.9f);  // 107.1 wide
    EXPECT_TRUE(hits(pressed, {600 + 53, 240}));
    pressed->setScale(0.8f);
    EXPECT_FALSE(hits(pressed, {600 + 53, 240}));
}

TEST_F(PicBoxTest, TheWrongMarkStandsUprightAndGoesHalfASecondAfterItFirstAppeared) {
    PicBox* box = boxOf("P2_pear", true, 0);
    box->showWrong();
    engine::Sprite* mark = box->getWrongMark();
    ASSERT_NE(mark, nullptr);
    // The mark is a child of the box beside the view, which carries the tilt, so it does not lean
    // with the picture.
    EXPECT_EQ(mark->getRotation(), 0);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.8f);
    EXPECT_EQ(box->getChildrenCount(), 2u);
    h.seconds(0.25);
    // A second wrong tap must not restart the timer. The mark is gone at 0.55 s, whereas a
    // restarted half second would last until 0.75 s.
    box->showWrong();
    EXPECT_EQ(box->getWrongMark(), mark);
    EXPECT_EQ(box->getChildrenCount(), 2u) << "no second mark";
    h.seconds(0.3);
    EXPECT_EQ(box->getWrongMark(), nullptr);
    EXPECT_EQ(box->getChildrenCount(), 1u);
    h.seconds(0.5);
    EXPECT_EQ(box->getChildrenCount(), 1u);
    box->showWrong();
    EXPECT_NE(box->getWrongMark(), nullptr) << "a later wrong tap shows it again";
}

TEST_F(PicBoxTest, PlayAnimShowsEachFrameForAFifthOfASecondOnce) {
    PicBox* box = boxOf("shitExplode", true, 0);
    const auto& frames = framesOf("shitExplode");
    // With at least three frames the first, second and last samples are different pictures.
    ASSERT_GE(frames.size(), 3u);
    const double length = 0.2 * static_cast<double>(frames.size());
    box->playAnim();
    // Samples are taken in the middle of a frame's time, away from the changes. With three frames
    // they fall at 0.1, 0.3 and 0.5 s, and the last check at 0.65 s is just past the end at 0.6 s.
    h.seconds(0.1);
    EXPECT_TRUE(box->getView()->isFrameDisplayed(frames[0].get()));
    h.seconds(0.2);
    EXPECT_TRUE(box->getView()->isFrameDisplayed(frames[1].get()));
    h.seconds(length - 0.4);
    EXPECT_TRUE(box->getView()->isFrameDisplayed(frames.back().get()));
    EXPECT_EQ(box->getView()->getNumberOfRunningActions(), 1u);
    h.seconds(0.15);
    EXPECT_EQ(box->getView()->getNumberOfRunningActions(), 0u) << "played once";
}

TEST_F(PicBoxTest, TheSwapShrinksAndSpinsForHalfItsTimeThenShowsTheNewPicture) {
    PicBox* box = boxOf("P2_pear", true, 0);
    // The highlight starts a swing on the view, which the swap has to stop or it would fight over
    // the rotation.
    box->highLight();
    const float before = box->getView()->getRotation();
    const auto& kite = framesOf("P2_kite");
    box->setView(kite, true, 90);
    // The box reports the new picture at once, while the view goes on displaying the old one until
    // the swap is half done.
    EXPECT_EQ(box->getViewSprite(), kite[0].get());
    EXPECT_EQ(box->getView()->getNumberOfRunningActions(), 3u) << "the swing stopped";
    // The old picture is still up at 0.55 s, nearly shrunk away; the new one is up at 0.65 s, and
    // by 1.25 s all actions have ended.
    h.seconds(0.55);
    EXPECT_FALSE(box->getView()->isFrameDisplayed(kite[0].get()));
    EXPECT_LT(box->getView()->getScale(), 0.2f);
    h.seconds(0.1);
    EXPECT_TRUE(box->getView()->isFrameDisplayed(kite[0].get()));
    h.seconds(0.6);
    EXPECT_EQ(box->getView()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(box->getView()->getScale(), 1.0f);
    EXPECT_EQ(box->getView()->getOpacity(), 255);
    // The spin is relative, so the view ends a whole turn from its earlier rotation and not at the
    // 90 passed in.
    EXPECT_NEAR(std::fabs(box->getView()->getRotation() - before), 360, 8)
        << "one whole turn, from where the swing left it";
    EXPECT_TRUE(box->getView()->isVisible());
}

TEST_F(PicBoxTest, InACoinLevelTheSwappedBoxEndsInvisible) {
    StageConfig::getInstance()->gameMode = ModeCoinBonus;
    PicBox* box = boxOf("coin", true, 0);
    box->setView(framesOf("P2_bell"), false, 0);
    // This is past the end of the swap, which the test above finds finished after 1.25 s.
    h.seconds(1.3);
    EXPECT_FALSE(box->getView()->isVisible());
}

TEST_F(PicBoxTest, ABoxWithoutFramesHasNoViewAndIsNeverHit) {
    engine::Log::clear();
    // Creation without frames still returns a box, so callers have to expect a null view. The hit
    // test must answer false without using it.
    PicBox* box = PicBox::create({}, true, 0);
    EXPECT_EQ(box->getView(), nullptr);
    EXPECT_TRUE(engine::Log::contains("picbox view is NULL"));
    EXPECT_FALSE(hits(box, {0, 0}));
}
