// The five special pictures in and out of a coin level, and the lucky draw of a box.
#include "GameFixture.h"
#include "pic/BombEffect.h"
#include "pic/PicWorldEffect.h"
#include "pic/ShitEffect.h"
#include "player/SharedFunctions.h"

namespace {

// Shares the steps of planting a special picture in a running game and tapping it. Most tests then
// compare a normal game with a coin level, where a special picture may stay in place instead of
// being swapped.
class SpecialPicturesTest : public GameTest {
protected:
    // A picture of the field turned into the special `name`, in view and pressable.
    PicBox* specialInView(GameScene* game, const std::string& name) {
        for (PicBox* box : game->getWorld()->getBoxes()) {
            const engine::Vec2 at = screenPointOf(box);
            // A box qualifies only if its point lies in the field and no other box is found first
            // there. Otherwise a tap on that point would land on a different picture.
            if (reachesField(game, at) && firstBoxAt(game->getWorld(), at) == box) {
                makeSpecial(box, name);
                return box;
            }
        }
        return nullptr;
    }
    // Taps the special picture `name` through the touch dispatch.
    PicBox* tapSpecial(GameScene* game, const std::string& name) {
        // Returns the tapped box, or null when none was in reach. The tap may already have swapped
        // the picture, so its name need not still be the requested one.
        PicBox* box = specialInView(game, name);
        if (box) h.tap(screenPointOf(box));
        return box;
    }
    template <typename Effect>
    std::size_t effectsOf(const GameScene* game) const {
        std::size_t count = 0;
        for (const auto& effect : game->getWorld()->getEffects()) {
            // The comparison adds 1 for an effect of the wanted type, or one derived from it, and
            // 0 for others.
            count += dynamic_cast<Effect*>(effect.get()) != nullptr;
        }
        return count;
    }
};

// A seed whose first fraction of the stream passes `accept`.
long seedWhoseFirstFraction(const std::function<bool(float)>& accept) {
    // Tries seeds upwards from 1 and has no upper limit, so a condition that no fraction meets
    // would never return.
    for (long seed = 1;; ++seed) {
        // The test leaves the generator one draw past its start. The caller must seed again with
        // the result to get the accepted fraction as its first.
        srand48(seed);
        if (accept(getRandomFraction())) return seed;
    }
}

}  // namespace

TEST_F(SpecialPicturesTest, ACoinGivesFourCoinsAndIsSwappedInAndOutOfACoinLevel) {
    for (GameMode mode : {ModeNormal, ModeCoinBonus}) {
        GameScene* game = startGame({.mode = mode});
        // Read after the game starts and before the tap, since the coin count lives in a singleton
        // that outlasts the games of this loop.
        const int coins = ItemManager::getInstance()->getCoin();
        const int remaining = game->getRemainingCount();
        PicBox* box = tapSpecial(game, "coin");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), coins + 4) << mode;
        EXPECT_EQ(game->getScore(), mode == ModeCoinBonus ? 1 : 0);
        EXPECT_NE(box->getInfo()->name, "coin") << "swapped at once";
        EXPECT_EQ(game->getWrongTaps(), 0);
        // A coin picture does not use up any of the pictures the level still asks for.
        EXPECT_EQ(game->getRemainingCount(), remaining);
    }
}

TEST_F(SpecialPicturesTest, ATimePictureGivesFifteenSecondsAndStaysOnlyInACoinLevel) {
    for (GameMode mode : {ModeNormal, ModeCoinBonus}) {
        GameScene* game = startGame({.mode = mode});
        const float left = game->getControl()->getTimeLeft();
        PicBox* box = tapSpecial(game, "time");
        ASSERT_NE(box, nullptr);
        // With 60 seconds left the clock must read 74. Adding the bonus twice would give 89.
        EXPECT_EQ(game->getControl()->getTimeLeft(), left + 15 - 1) << "one addition, one tick";
        // Comparing two booleans covers both modes in one line: the picture must still be there in
        // a coin level and must be gone in a normal one.
        EXPECT_EQ(box->getInfo()->name == "time", mode == ModeCoinBonus) << mode;
        EXPECT_EQ(game->getWrongTaps(), 0);
    }
}

TEST_F(SpecialPicturesTest, DirtSlowsTheFieldAndSplashesAfterAMoment) {
    for (GameMode mode : {ModeNormal, ModeCoinBonus}) {
        GameScene* game = startGame({.mode = mode});
        PicBox* box = tapSpecial(game, "shitExplode");
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(game->getWorld()->getMoveSpeed(), PicWorld::kSlowSpeed);
        // The slowdown comes with the tap, but the splash is still pending and appears within the
        // next 0.35 seconds.
        EXPECT_EQ(effectsOf<ShitEffect>(game), 0u);
        h.seconds(0.35);
        EXPECT_EQ(effectsOf<ShitEffect>(game), 1u);
        h.seconds(1);
        EXPECT_EQ(box->getInfo()->name == "shitExplode", mode == ModeCoinBonus) << mode;
        if (mode == ModeCoinBonus) {
            h.tap(screenPointOf(box));
            EXPECT_EQ(effectsOf<ShitEffect>(game), 1u) << "it can be tapped again";
            h.seconds(0.35);
            // Two, because the first splash is still among the field's effects when the second
            // arrives.
            EXPECT_EQ(effectsOf<ShitEffect>(game), 2u);
        }
    }
}

TEST_F(SpecialPicturesTest, ABoxIsCountedAndDrawsAgainInACoinLevel) {
    GameScene* game = startGame({.mode = ModeCoinBonus});
    PicBox* box = tapSpecial(game, "boxOpen");
    ASSERT_NE(box, nullptr);
    // Longer than the second after which a normal game swaps the box, so finding it unchanged
    // shows that no swap is coming.
    h.seconds(1.2);
    EXPECT_EQ(box->getInfo()->name, "boxOpen") << "stays in a coin level";
    // The screen point is worked out again, as the box may have moved during the wait.
    h.tap(screenPointOf(box));
    EXPECT_EQ(game->getOpenedBoxes(), 2);

    GameScene* normal = startGame();
    PicBox* other = tapSpecial(normal, "boxOpen");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(normal->getOpenedBoxes(), 1);
    h.seconds(1.1);
    EXPECT_NE(other->getInfo()->name, "boxOpen") << "swapped a second later";
}

TEST_F(SpecialPicturesTest, TheLuckyDrawGivesSkillTenCoinsAboveNinetyEightPercentOnly) {
    // One band of the draw: the fractions that fall in it, the coins gained at the click and the
    // smoke effects present a second later.
    struct Case {
        std::function<bool(float)> fraction;
        int coins;
        std::size_t smoke;
    };
    // The four bands cover the whole range without overlap. A draw of exactly 0.98 belongs to the
    // second, and exactly 0.8 or 0.3 to the third. The two middle bands expect neither coins nor
    // smoke.
    const Case cases[] = {{[](float r) { return r > 0.98f; }, 4, 0},
                          {[](float r) { return r > 0.8f && r <= 0.98f; }, 0, 0},
                          {[](float r) { return r >= 0.3f && r <= 0.8f; }, 0, 0},
                          {[](float r) { return r < 0.3f; }, 0, 1}};
    for (const Case& c : cases) {
        GameScene* game = startGame();
        PicBox* box = specialInView(game, "boxOpen");
        ASSERT_NE(box, nullptr);
        const int coins = ItemManager::getInstance()->getCoin();
        // Seeded last, with the click called directly rather than tapped through the harness, so
        // that nothing else draws from the stream before the box does.
        srand48(seedWhoseFirstFraction(c.fraction));
        game->onPicBoxClick(box);
        // The coins are due at once, while the smoke is checked only after the one-second delay.
        EXPECT_EQ(ItemManager::getInstance()->getCoin(), coins + c.coins);
        h.seconds(1.05);
        EXPECT_EQ(effectsOf<BombEffect>(game), c.smoke);
    }
}

TEST_F(SpecialPicturesTest, ABombSmokesTheFieldButEndsACoinLevelAtOnce) {
    GameScene* game = startGame();
    PicBox* box = tapSpecial(game, "bombExplode");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(game->isGameEnded());
    h.seconds(0.35);
    EXPECT_EQ(effectsOf<BombEffect>(game), 1u);
    EXPECT_NE(box->getInfo()->name, "bombExplode");

    // Held: the results screen replaces the ended game, which would otherwise go with it.
    engine::RefPtr<GameScene> coinLevel(startGame({.mode = ModeCoinBonus}));
    // With more than ten seconds left, the ending below can only come from the bomb and not from
    // the clock.
    ASSERT_GT(coinLevel->getControl()->getTimeLeft(), 10);
    ASSERT_NE(tapSpecial(coinLevel, "bombExplode"), nullptr);
    EXPECT_TRUE(coinLevel->isGameEnded());
    EXPECT_TRUE(engine::Log::contains("game over: mode 4"));
    // The same wait that brought smoke in the normal game, so a count of zero here shows that none
    // was scheduled.
    h.seconds(0.35);
    EXPECT_EQ(effectsOf<BombEffect>(coinLevel.get()), 0u);
}

TEST_F(SpecialPicturesTest, OrdinaryPicturesDoNothingInACoinLevel) {
    GameScene* game = startGame({.mode = ModeCoinBonus});
    // The special name only serves to get a box that can be tapped. Its picture is replaced by an
    // ordinary one from the catalogue before the tap.
    PicBox* box = specialInView(game, "coin");
    ASSERT_NE(box, nullptr);
    box->setInfo(PicData::getInstance()->getPictures().front().get());
    const float left = game->getControl()->getTimeLeft();
    const int coins = ItemManager::getInstance()->getCoin();
    h.tap(screenPointOf(box));
    // Exact equality rules out a penalty, a bonus and a tick of the clock alike.
    EXPECT_EQ(game->getControl()->getTimeLeft(), left);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), coins);
    EXPECT_EQ(game->getWrongTaps(), 0);
    EXPECT_EQ(box->getWrongMark(), nullptr);
}
