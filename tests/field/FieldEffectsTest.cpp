// What the rules do to the field: the slow-down, the picture swap, dirt spots and smoke clouds.
#include "FieldFixture.h"
#include "pic/BombEffect.h"
#include "pic/Cells.h"
#include "pic/ShitEffect.h"
#include "pic/TransPoint.h"
#include "player/SkillManager.h"

namespace {

// Adds two set-up steps to the field fixture: one fixes the skill and character that decide how
// long the slow-down lasts, the other places chosen pictures at known positions.
class FieldEffectsTest : public FieldTest {
protected:
    // Twelve skills at level 0 except skill 5, and the character in play.
    static void setSlowSkill(int level, int role) {
        SkillManager* skills = SkillManager::getInstance();
        skills->initSkillInfo("{}");
        // With the other eleven skills at 0, skill 5 is the only skill that can change the
        // slow-down's length.
        for (int id = 1; id <= 12; ++id) skills->addOneSkill(id, id == 5 ? level : 0);
        UserData::getInstance()->setCurrentRole(role);
    }
    // An empty fixture field with the named pictures put side by side on its bottom row.
    PicWorld* fieldWith(const std::vector<std::string>& keys) {
        loadFixture("mixed.xml");
        PicWorld* world = showField({2880, 456, 50}, false);
        Cells cells;
        cells.init(static_cast<uint32_t>(world->getCols() * world->getRows()));
        int index = 0;
        for (const std::string& key : keys) {
            PicInfo* info = PicData::getInstance()->getSpecial(key);
            // A key can name a special picture such as "coin" or an ordinary one such as
            // "P2_apple". The ordinary ones are searched by key as well, and a match there
            // replaces the result of getSpecial().
            for (const auto& picture : PicData::getInstance()->getPictures()) {
                if (picture->key == key) info = picture.get();
            }
            EXPECT_NE(info, nullptr) << key;
            world->tryPutBox(cells, index, info, static_cast<float>(info->width),
                             static_cast<float>(info->height),
                             PicKindData::getInstance()->getKind(info->key), false, 0);
            // The first picture starts at cell 0, the second at cell 6 and so on, which leaves
            // room for each one's width. Boxes are added in the order of the keys, and the tests
            // index getBoxes() by that order.
            index += 6;
        }
        return world;
    }
};

}  // namespace

// The countdown loses one second per tick and the speed returns one tick after it is used up. From
// 4.75 s, tick 5 uses up the rest and tick 6 restores the speed; from exactly 10 s, tick 10
// reaches zero and tick 11 restores it.
TEST_F(FieldEffectsTest, TheSlowDownLastsUntilTheFirstTickAfterItCountedDownToZero) {
    struct Case {
        int skillLevel;
        int role;
        float slowTime;
        int endingTick;
    };
    // The expected times fit 10 s less 5% per level of skill 5, times 0.5 for role 4 and 0.8 for
    // role 1: level 1 with role 1 gives 10 x 0.95 x 0.8 = 7.6, and level 6 with role 4 gives 10 x
    // 0.7 x 0.5 = 3.5.
    for (const Case& c :
         {Case{1, 4, 4.75f, 6}, Case{0, 2, 10, 11}, Case{1, 1, 7.6f, 9}, Case{6, 4, 3.5f, 5}}) {
        setSlowSkill(c.skillLevel, c.role);
        PicWorld* world = showField({}, false);
        world->moveSlow();
        EXPECT_FLOAT_EQ(world->getSlowTime(), c.slowTime) << "role " << c.role;
        EXPECT_FLOAT_EQ(world->getMoveSpeed(), 0.2f);
        // Looks half a second before and half a second after the ending tick, at 5.5 s and 6.5 s
        // in the first row, so the result does not hang on the exact frame of the tick.
        h.seconds(c.endingTick - 0.5);
        EXPECT_FLOAT_EQ(world->getMoveSpeed(), 0.2f) << "before tick " << c.endingTick;
        h.seconds(1.0);
        EXPECT_FLOAT_EQ(world->getMoveSpeed(), 1.0f) << "at tick " << c.endingTick;
        EXPECT_FLOAT_EQ(world->getSlowTime(), 0);
        EXPECT_FALSE(world->isScheduled("checkShitTime"));
    }
}

TEST_F(FieldEffectsTest, MoveNormalEndsTheSlowDownAtOnce) {
    setSlowSkill(0, 2);
    PicWorld* world = showField({}, false);
    world->moveSlow();
    h.seconds(2.5);
    // Two ticks fall within 2.5 s, so 8 of the 10 seconds are left.
    EXPECT_FLOAT_EQ(world->getSlowTime(), 8);
    world->moveNormal();
    EXPECT_FLOAT_EQ(world->getMoveSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(world->getSlowTime(), 0);
    EXPECT_FALSE(world->isScheduled("checkShitTime"));
}

// The spot takes its lifetime from the slow time left at the moment it appears; the countdown
// going on afterwards does not shorten it.
TEST_F(FieldEffectsTest, ADirtSpotLastsAsLongAsTheSlowDownLeftWhenItIsShown) {
    setSlowSkill(0, 2);
    PicWorld* world = showField({}, false);
    world->moveSlow();
    world->showShitEffectDelay({300, 100}, 0.3f);
    h.seconds(0.25);
    EXPECT_TRUE(world->getEffects().empty()) << "shown after the delay";
    h.seconds(0.1);
    ASSERT_EQ(world->getEffects().size(), 1u);
    PicWorldEffect* first = world->getEffects()[0];
    EXPECT_NE(dynamic_cast<ShitEffect*>(first), nullptr);
    EXPECT_EQ(first->getParent(), world->getEffectLayer());
    EXPECT_EQ(first->getPosition(), engine::Vec2(300, 100));
    ASSERT_EQ(first->getChildrenCount(), 1u);
    engine::Node* spot = first->getChildren()[0];
    // The spot is only about 0.05 s old here, early in its growth.
    EXPECT_LT(spot->getScale(), 0.5f);
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(spot->getScale(), 1.0f) << "grown in 0.3 s";
    EXPECT_LT(spot->getOpacity(), 255) << "and fading over its whole life";
    // This brings the clock to 10.25 s. The spot appeared at 0.3 s and lives 10 s, so it is due to
    // go at 10.3 s, between this check and the next.
    h.seconds(9.6);
    EXPECT_EQ(world->getEffects().size(), 1u);
    h.seconds(0.2);
    EXPECT_TRUE(world->getEffects().empty()) << "the spot lasted the slow-down's 10 s";
    EXPECT_EQ(world->getEffectLayer()->getChildrenCount(), 0u);

    // At 10.45 s the first slow-down has run down but its ending tick at 11 s has not come yet.
    // Calling moveSlow() again starts over from the full 10 s.
    world->moveSlow();
    h.seconds(2.0);  // two ticks: 8 s left
    ASSERT_FLOAT_EQ(world->getSlowTime(), 8);
    world->showShitEffect(TransPoint::create(500, 100));
    ASSERT_EQ(world->getEffects().size(), 1u);
    // Holds a reference of its own, so the effect can still be asked for its parent after the
    // field has let go of it.
    engine::RefPtr<PicWorldEffect> second = world->getEffects()[0];
    h.seconds(7.9);
    EXPECT_EQ(world->getEffects().size(), 1u);
    h.seconds(0.2);
    EXPECT_TRUE(world->getEffects().empty()) << "the second spot lasted the 8 s left";
    EXPECT_EQ(second->getParent(), nullptr);
}

// The cloud's lifetime depends on the character alone and needs no slow-down to be running, unlike
// that of a dirt spot.
TEST_F(FieldEffectsTest, ASmokeCloudHasSevenPuffsAndLastsTenSecondsOrEightWithCharacterOne) {
    for (const auto& [role, seconds] : {std::pair{2, 10.0}, std::pair{1, 8.0}}) {
        UserData::getInstance()->setCurrentRole(role);
        PicWorld* world = showField({}, false);
        world->showBombEffectDelay({400, 150}, 0.3f);
        h.seconds(0.35);
        ASSERT_EQ(world->getEffects().size(), 1u);
        auto* cloud = dynamic_cast<BombEffect*>(world->getEffects()[0].get());
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->getChildrenCount(), 7u);
        h.seconds(2.0);
        for (const auto& puff : cloud->getChildren()) {
            EXPECT_GE(puff->getScale(), 0.8f);
            EXPECT_LE(puff->getScale(), 1.5f);
            EXPECT_GT(puff->getOpacity(), 0);
        }
        // The cloud appears at 0.3 s, so after this step it is 0.05 s short of its full life, and
        // the 0.2 s below take it past the end.
        h.seconds(seconds - 2.0 - 0.1);
        EXPECT_EQ(world->getEffects().size(), 1u) << "role " << role;
        h.seconds(0.2);
        EXPECT_TRUE(world->getEffects().empty()) << "role " << role;
        EXPECT_EQ(world->getEffectLayer()->getChildrenCount(), 0u);
    }
}

// Taking a cloud off its parent does not take it off the field's list. Only the effect's own
// ending does that, and a detached cloud never reaches it, so it is still listed after 11 s.
TEST_F(FieldEffectsTest, AnEffectTakenOffTheScreenEarlyIsForgottenWhenTheFieldGoes) {
    PicWorld* world = showField({}, false);
    world->showBombEffect(TransPoint::create(10, 10));
    // The reference keeps the cloud alive beyond the field, which the last step of the test needs.
    engine::RefPtr<PicWorldEffect> cloud = world->getEffects()[0];
    cloud->removeFromParent(true);  // the clean tool's way
    h.seconds(11);
    EXPECT_EQ(world->getEffects().size(), 1u) << "the list is the rules' to empty";
    // Replacing the scene and stepping two frames lets the old field go; world must not be used
    // from here on.
    h.run(engine::Scene::create());
    h.frames(2);
    cloud->removeEffect();  // the field is gone: nothing to forget it in
    EXPECT_EQ(cloud->getParent(), nullptr);
}

TEST_F(FieldEffectsTest, ASwappedPictureTakesAnotherOfItsSizeClassWithItsKinds) {
    PicWorld* world = fieldWith({"P2_apple", "coin"});
    PicBox* apple = world->getBoxes()[0];
    PicBox* coin = world->getBoxes()[1];
    world->changePicBox(apple);
    EXPECT_EQ(apple->getInfo()->key, "P2_pear") << "the only other picture of bucket 80_40";
    EXPECT_EQ(apple->getKind(), PicKindData::getInstance()->getKind("P2_pear"));
    EXPECT_EQ(apple->getView()->getNumberOfRunningActions(), 3u) << "the swap animation runs";
    world->changePicBox(coin);
    EXPECT_EQ(coin->getInfo()->key, "P2_bell") << "a special picture swaps for an ordinary one";
    // The bell has no kind in the fixture's kinds file, so the coin's old kind must not linger on
    // the box.
    EXPECT_EQ(coin->getKind(), nullptr);
    // By now the swap animation has ended and the view must show the sprite of the new picture.
    h.seconds(1.25);
    EXPECT_TRUE(apple->getView()->isFrameDisplayed(apple->getViewSprite()));
}

// The coin can turn into a bell, but the bell cannot turn into a coin: special pictures are not
// offered as partners. A failed swap leaves the picture as it was and starts no animation.
TEST_F(FieldEffectsTest, APictureWithoutAPartnerStaysAndTheLogNamesIt) {
    PicWorld* world = fieldWith({"P2_bell"});
    PicBox* bell = world->getBoxes()[0];
    PicInfo* before = bell->getInfo();
    world->changePicBox(bell);
    EXPECT_EQ(bell->getInfo(), before);
    EXPECT_EQ(bell->getView()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(engine::Log::contains("P2_bell"));
}

TEST_F(FieldEffectsTest, ADelayedSwapHappensAfterItsDelayEvenWhenTheFieldIsTouched) {
    PicWorld* world = fieldWith({"P2_apple"});
    PicBox* apple = world->getBoxes()[0];
    world->changePicBoxDelay(apple, 1.0f);
    // A press and lift on the field while the swap is pending must neither cancel it nor bring it
    // forward.
    press({600, 300});
    lift({600, 300});
    h.seconds(0.95);
    EXPECT_EQ(apple->getInfo()->key, "P2_apple");
    h.seconds(0.1);
    EXPECT_EQ(apple->getInfo()->key, "P2_pear");
}
