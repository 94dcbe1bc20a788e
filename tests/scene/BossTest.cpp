// The boss of a boss level: its timeline in frames, its throw and landing, no boss outside the
// normal mode, and nothing moving while the game is paused.
#include "GameFixture.h"
#include "Scene/PauseLayer.h"
#include "engine/services/RecordingAudioBackend.h"
#include "pic/BombEffect.h"
#include "pic/ShitEffect.h"

namespace {

// Plays boss levels frame by frame at 60 frames a second and compares what happens with the
// expected frame numbers. framesUntil() steps the game to an event and returns how long it took,
// and thrown() tells whether a picture is in the air, so together they time the throw and the
// landing. The first test follows one appearance through to the start of the next; the others
// change the character, the mode, the pause or the end of the game and look at what becomes of the
// boss.
class BossTest : public GameTest {
protected:
    // Frames stepped until `done` holds, at most `limit`.
    int framesUntil(const std::function<bool()>& done, int limit) {
        int frames = 0;
        // The condition is asked before the first step, so one that already holds gives 0. A
        // return of `limit` does not tell whether it held in the end, so callers check again.
        while (!done() && frames < limit) {
            h.frames(1);
            ++frames;
        }
        return frames;
    }
    // The picture the boss has thrown, while it flies.
    PicBox* thrown(GameScene* game) const {
        // Looks at the direct children of the game alone. The pictures of the field are reached
        // through getWorld(), so a box found here is the one in flight.
        for (const auto& child : game->getChildren()) {
            if (auto* box = dynamic_cast<PicBox*>(child.get())) return box;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(BossTest, TheBossComesEveryTenSecondsThrowsAndLands) {
    GameScene* game = startGame({.boss = true});
    // 599 frames are one short of 10 s, so the next single frame is the one that must bring the
    // boss.
    h.frames(599);
    EXPECT_EQ(game->getBossSprite(), nullptr) << "not before 10 s";
    h.frames(1);
    engine::Sprite* boss = game->getBossSprite();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(boss->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(boss->getPositionY(), 70);
    // 18 frames are the 0.3 s of the slide, which ends 150 to the left of 890, at 740.
    h.frames(18);
    EXPECT_NEAR(boss->getPositionX(), 890 - 150, 0.01f) << "slid in over 0.3 s";
    EXPECT_EQ(thrown(game), nullptr);
    // The 18 frames of the slide are added so that the count runs from the boss's appearance: 18 +
    // 30 = 48 frames, or 0.8 s.
    const int throwFrame = 18 + framesUntil([&] { return thrown(game) != nullptr; }, 40);
    EXPECT_NEAR(throwFrame, 48, 1) << "thrown after the three hops of 0.5 s";
    PicBox* box = thrown(game);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 9);
    EXPECT_NEAR(box->getPositionY(), 480, 10) << "from the top edge";
    // Copied now, because the box is gone once it has landed and the name is needed after that.
    const std::string name = box->getInfo()->name;
    EXPECT_TRUE(name == "bombExplode" || name == "shitExplode") << name;
    const int landFrame = throwFrame + framesUntil([&] { return thrown(game) == nullptr; }, 40);
    EXPECT_NEAR(landFrame, 48 + 30, 1) << "lands half a second later";
    EXPECT_NEAR(boss->getPositionX(), 890, 0.01f) << "slid out again 0.3 s after the throw";
    if (name == "shitExplode") {
        EXPECT_FLOAT_EQ(game->getWorld()->getMoveSpeed(), PicWorld::kSlowSpeed);
    }
    h.frames(20);
    ASSERT_EQ(game->getWorld()->getEffects().size(), 1u);
    // The field may have scrolled, so the position in the effect layer is turned into a screen
    // position before it is compared with the centre, 400 by 240.
    const engine::Vec2 landed = game->getWorld()->getEffectLayer()->convertToWorldSpace(
        game->getWorld()->getEffects().front()->getPosition());
    EXPECT_NEAR(landed.x, 400, 0.5f);
    EXPECT_NEAR(landed.y, 240, 0.5f) << "the effect lands under the centre of the screen";
    // Goes to the last frame before the second appearance. With a landing at frame 78 this steps
    // 501 frames, and 78 + 20 + 501 = 599; the 2 frames after it pass 600.
    h.frames(600 - landFrame - 20 - 1);
    EXPECT_NEAR(boss->getPositionX(), 890, 0.01f);
    h.frames(2);
    EXPECT_LT(boss->getPositionX(), 890) << "back at 20 s";
    EXPECT_EQ(game->getBossSprite(), boss) << "one boss sprite for the game";
}

TEST_F(BossTest, CharacterTwelveTurnsTheThrownDirtIntoCoins) {
    GameScene* game = startGame({.boss = true, .role = 12});
    // Six appearances take about a minute, so the clock is set well above that to keep the game
    // from ending on the way.
    game->getControl()->setTimeLeft(300);
    const int coins = ItemManager::getInstance()->getCoin();
    int dirt = 0;
    for (int appearance = 0; appearance < 6; ++appearance) {
        // 700 frames are more than the 600 between two appearances, so a throw falls within the
        // limit.
        framesUntil([&] { return thrown(game) != nullptr; }, 700);
        PicBox* box = thrown(game);
        ASSERT_NE(box, nullptr);
        dirt += box->getInfo()->name == "shitExplode";
        // Waits for the landing, or the next pass would find the same box and count it twice.
        framesUntil([&] { return thrown(game) == nullptr; }, 40);
    }
    // What is thrown varies, and without any dirt among the six the checks below would prove
    // nothing.
    ASSERT_GT(dirt, 0);
    // A lower bound of 4 coins for each dirt picture: two of them must bring at least 8.
    EXPECT_GE(ItemManager::getInstance()->getCoin(), coins + 4 * dirt);
    EXPECT_FLOAT_EQ(game->getWorld()->getMoveSpeed(), 1.0f) << "dirt never slows character 12";
}

TEST_F(BossTest, NoBossOutsideTheNormalMode) {
    for (GameMode mode : {ModeEndless, ModeRanked, ModeCoinBonus}) {
        GameScene* game = startGame({.mode = mode, .boss = true});
        h.seconds(12);
        EXPECT_EQ(game->getBossSprite(), nullptr) << mode;
    }
    GameScene* plain = startGame();
    // 12 s is past the 10 s at which a boss would have come.
    h.seconds(12);
    EXPECT_EQ(plain->getBossSprite(), nullptr) << "a level that is not a boss level";
}

TEST_F(BossTest, PausingStopsTheCountdownAndTheBossUntilContinue) {
    GameScene* game = startGame({.boss = true});
    h.seconds(5);
    const float left = game->getControl()->getTimeLeft();
    game->doPause(game->getPauseItem());
    h.frames(2);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    ASSERT_NE(h.find<PauseLayer>(), nullptr);
    h.seconds(30);
    // Compared exactly: a single tick during the 30 s would change the value.
    EXPECT_EQ(game->getControl()->getTimeLeft(), left);
    EXPECT_EQ(game->getBossSprite(), nullptr);
    h.tap(centreOf(h.find<PauseLayer>()->getButton(0)));
    h.frames(2);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    EXPECT_EQ(h.find<GameScene>(), game) << "back in the game";
    // 5 s before the pause and 5.1 s after it make just over 10 s. The boss would come too early
    // if the 30 paused seconds counted.
    h.seconds(5.1);
    EXPECT_NE(game->getBossSprite(), nullptr) << "10 s of play in all";
    EXPECT_LT(game->getControl()->getTimeLeft(), left);
}

TEST_F(BossTest, PauseButtonPausesTheSoundAndContinueResumesIt) {
    GameScene* game = startGame();
    // Drops the calls made while the game started, so those found below come from the two taps.
    h.audio().clearCalls();
    // The centre of the button in its own coordinates, turned into the screen point to tap.
    const engine::Vec2 button = game->getPauseItem()->convertToWorldSpace(
        {game->getPauseItem()->getContentSize().width / 2,
         game->getPauseItem()->getContentSize().height / 2});
    h.tap(button);
    h.frames(1);
    using Op = engine::AudioCall::Operation;
    auto called = [this](Op op) {
        for (const auto& call : h.audio().calls()) {
            if (call.operation == op) return true;
        }
        return false;
    };
    EXPECT_TRUE(called(Op::PauseMusic));
    EXPECT_TRUE(called(Op::PauseAllEffects));
    ASSERT_NE(h.find<PauseLayer>(), nullptr);
    h.tap(centreOf(h.find<PauseLayer>()->getButton(0)));
    h.frames(1);
    EXPECT_TRUE(called(Op::ResumeMusic));
    EXPECT_TRUE(called(Op::ResumeAllEffects));
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

TEST_F(BossTest, EndingTheGameStopsTheBoss) {
    // Held: the results screen replaces the ended game, which would otherwise go with it.
    engine::RefPtr<GameScene> game(startGame({.boss = true}));
    game->gamePass();
    // 11 s is past the time of the first appearance, so a boss timer still running would show
    // itself.
    h.seconds(11);
    EXPECT_EQ(game->getBossSprite(), nullptr);
    EXPECT_TRUE(engine::Log::contains("game pass: mode 1"));
}
