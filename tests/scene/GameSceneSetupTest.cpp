// Setting up a game: what setSize builds, the first targets of a level and the start of play.
#include <algorithm>

#include "GameFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/RecordingAudioBackend.h"

namespace {

// Checks a game before its first tap: the layout, the targets listed at the start, the countdown
// and the way time runs out. The layout and target tests stop at buildGame and read the nodes and
// lists it leaves. The tests about time go on through play, then step the harness clock to just
// before and just after the expected end. The mode, chapter and level live in singletons shared by
// every game built, so a test that loops over cases passes a complete setup each time.
class GameSceneSetupTest : public GameTest {};

}  // namespace

TEST_F(GameSceneSetupTest, SetSizeBuildsFieldHudBarsAndTheTopRightCorner) {
    GameScene* game = buildGame({.chapter = 2});
    EXPECT_EQ(game->getContentSize(), engine::Size(800, 480));
    PicWorld* world = game->getWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getWorldWidth(), 2880);
    EXPECT_EQ(world->getWorldHeight(), 456 - 100);
    EXPECT_EQ(world->getPosition(), engine::Vec2(0, 12));
    EXPECT_EQ(world->getLocalZOrder(), 3);
    EXPECT_FALSE(world->isTouchEnabled()) << "no taps before play";
    EXPECT_GT(world->getBoxes().size(), 100u);

    // Both rectangles are 114 high and differ only in y: 1140 - 228 = 912 is eight strips of 114
    // down, while the warning bar's 1140 is ten.
    EXPECT_EQ(game->getTopBar()->getTextureRect(), engine::Rect(0, 1140 - 228, 1024, 114));
    EXPECT_EQ(game->getTopWarningBar()->getTextureRect(), engine::Rect(0, 1140, 1024, 114));
    EXPECT_EQ(game->getTopBar()->getPosition(), engine::Vec2(0, 480));
    EXPECT_EQ(game->getBottomBar()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(game->getTopBar()->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(game->getBottomWarningBar()->getScaleY(), 0.5f);
    EXPECT_FALSE(game->getTopWarningBar()->isVisible());
    EXPECT_FALSE(game->getBottomWarningBar()->isVisible());

    GameControl* control = game->getControl();
    EXPECT_EQ(control->getLocalZOrder(), 5);
    EXPECT_EQ(control->getCountdownLabel(), control->getChildByTag(GameControl::kCountdownTag));
    EXPECT_EQ(control->getCountdownLabel()->getString(), "01:00");
    EXPECT_EQ(control->getCountdownLabel()->getPosition(), engine::Vec2(735, 8));
    EXPECT_EQ(control->getNameMenu()->getPosition(), engine::Vec2(175 + 190, 467));
    EXPECT_EQ(control->getBlockMenu()->getPosition(), engine::Vec2(175 + 40, 438));
    // Compared with the live balance, since the coins belong to the shared item manager and not to
    // this game.
    EXPECT_EQ(control->getCoinLabel()->getString(),
              std::to_string(ItemManager::getInstance()->getCoin()));

    EXPECT_EQ(game->getChapterTag()->getPosition(), engine::Vec2(690, 455));
    EXPECT_TRUE(game->getChapterTag()->isVisible());
    EXPECT_EQ(game->getProgressLabel()->getString(), "0-" + std::to_string(game->getTargetQuota()));
    const engine::AudioCall music{engine::AudioCall::Operation::PlayMusic, "sound/bgm/theme1.mp3",
                                  true};
    // Exactly one matching call: music started twice while the game is set up would fail here just
    // as silence would.
    EXPECT_EQ(std::count(h.audio().calls().begin(), h.audio().calls().end(), music), 1);
}

TEST_F(GameSceneSetupTest, EndlessAndRankedGamesHideTheChapterTagAndProgress) {
    for (GameMode mode : {ModeEndless, ModeRanked}) {
        GameScene* game = buildGame({.mode = mode});
        EXPECT_FALSE(game->getChapterTag()->isVisible());
        EXPECT_FALSE(game->getProgressLabel()->isVisible());
    }
}

TEST_F(GameSceneSetupTest, TheQuotaSetsHowManyTargetsAreAskedFirst) {
    struct Case {
        GameMode mode;
        int chapter;
        int level;
        int quota;
        int lowest;
        int highest;
    };
    // Equal bounds mean a fixed number of first targets. Chapter 2 level 6 has a quota of 4 and
    // may open with one to three, and the endless and ranked games list three although their quota
    // reads 2.
    const Case cases[] = {
        {ModeNormal, 1, 6, 3, 1, 1}, {ModeNormal, 3, 24, 7, 3, 3}, {ModeNormal, 6, 0, 7, 3, 3},
        {ModeNormal, 1, 1, 2, 1, 1}, {ModeNormal, 2, 6, 4, 1, 3},  {ModeEndless, 1, 1, 2, 3, 3},
        {ModeRanked, 1, 1, 2, 3, 3},
    };
    for (const Case& c : cases) {
        GameScene* game = buildGame({.mode = c.mode, .chapter = c.chapter, .level = c.level});
        EXPECT_EQ(game->getTargetQuota(), c.quota);
        const int asked = static_cast<int>(game->getTargets().size());
        EXPECT_GE(asked, c.lowest) << c.chapter << "-" << c.level;
        EXPECT_LE(asked, c.highest) << c.chapter << "-" << c.level;
        // Slots fill from the left and hold order numbers that start at 1. With two targets asked,
        // slots 0 and 1 hold 1 and 2, and slot 2 holds kNoTarget with its name and count hidden
        // and its block unselected.
        for (int slot = 0; slot < GameScene::kSlots; ++slot) {
            const bool filled = slot < asked;
            EXPECT_EQ(game->getSlotTarget(slot), filled ? slot + 1 : GameScene::kNoTarget);
            EXPECT_EQ(game->getControl()->getSlotNameItem(slot)->isVisible(), filled);
            EXPECT_EQ(game->getControl()->getSlotCountItem(slot)->isVisible(), filled);
            EXPECT_EQ(game->getControl()->getSlotBlockItem(slot)->isSelected(), filled);
        }
    }
}

TEST_F(GameSceneSetupTest, EachTargetIsAKindOnTheFieldWithACountItCanMeet) {
    GameScene* game = buildGame({.chapter = 3, .level = 24});
    const auto kinds = game->getWorld()->getKindsInWorld();
    int total = 0;
    std::vector<std::string> things = game->getThings();
    // Must hold before the loop, which reads things by the index of the target.
    ASSERT_EQ(things.size(), game->getTargets().size());
    for (std::size_t i = 0; i < game->getTargets().size(); ++i) {
        const LookingForItem* target = game->getTargets()[i].get();
        // An assertion, because the lookup with at() below throws for a kind that is not on the
        // field.
        ASSERT_TRUE(kinds.count(target->getKindName())) << target->getKindName();
        EXPECT_GE(target->getCount(), 1);
        EXPECT_LE(target->getCount(), kinds.at(target->getKindName()));
        EXPECT_EQ(target->getOrderNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(things[i], target->getKindName() + " x " + std::to_string(target->getCount()));
        EXPECT_EQ(game->getControl()->getSlotNameItem(static_cast<int>(i))->getString(),
                  target->getKindName());
        EXPECT_EQ(game->getControl()->getSlotCountItem(static_cast<int>(i))->getString(),
                  std::to_string(target->getCount()));
        total += target->getCount();
    }
    // The remaining count is the sum over the listed targets, so targets of 2, 1 and 3 pictures
    // make 6.
    EXPECT_EQ(game->getRemainingCount(), total);
    EXPECT_EQ(game->getAskedKinds().size(), game->getTargets().size());
}

TEST_F(GameSceneSetupTest, ACoinLevelAsksNothing) {
    GameScene* game = buildGame({.mode = ModeCoinBonus});
    EXPECT_TRUE(game->getTargets().empty());
    for (PicBox* box : game->getWorld()->getBoxes()) ASSERT_TRUE(isSpecial(box));
}

TEST_F(GameSceneSetupTest, SixtySecondsWithSkillOneAtLevelZeroShowOneMinuteThenLeave58) {
    // Held: the results screen replaces the ended game, which would otherwise go with it.
    engine::RefPtr<GameScene> game(buildGame());
    GameControl* control = game->getControl();
    game->play();
    // Play takes time off at once, and the label runs one second ahead of the value: it reads
    // 00:59 while 58 seconds are left.
    EXPECT_EQ(control->getCountdownLabel()->getString(), "00:59");
    EXPECT_EQ(control->getTimeLeft(), 58);
    EXPECT_TRUE(h.findAll<engine::ParticleSystem>().empty()) << "no burst for a zero bonus";
    EXPECT_TRUE(game->getWorld()->isTouchEnabled());
    EXPECT_TRUE(game->getPauseItem()->isEnabled());
    // Stops half a second short of the 58 left; the next second carries the clock to 58.5 and over
    // the end.
    h.seconds(57.5);
    EXPECT_FALSE(game->isGameEnded());
    h.seconds(1);
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_TRUE(engine::Log::contains("game over: mode 1"));
    EXPECT_FALSE(game->getWorld()->isTouchEnabled());
}

TEST_F(GameSceneSetupTest, PopNextNoteGivesUpWhenEveryKindOnTheFieldWasAsked) {
    GameScene* game = buildGame({.mode = ModeEndless});
    // Counting starts from the kinds drawn while the game was built; each successful draw into
    // slot 0 then adds one. If the build drew 3 of 20 kinds, 17 more draws succeed before the
    // first refusal.
    int drawn = static_cast<int>(game->getAskedKinds().size());
    const std::size_t kinds = game->getWorld()->getKindsInWorld().size();
    while (game->popNextNote(0)) ++drawn;
    EXPECT_EQ(static_cast<std::size_t>(drawn), kinds);
    // The refused draw leaves the slot empty, although earlier draws had put targets there.
    EXPECT_EQ(game->getSlotTarget(0), GameScene::kNoTarget);
    EXPECT_TRUE(engine::Log::contains("every kind on the field was already asked"));
    // Slots run from 0 to 2, so 3 is the first index out of range; it is refused with a log line.
    EXPECT_FALSE(game->popNextNote(3));
    EXPECT_TRUE(engine::Log::contains("noteIndex: 0~2"));
}

TEST_F(GameSceneSetupTest, EveryModeEndsOnceWhenItsTimeIsUp) {
    struct Case {
        GameSetup setup;
        double seconds;
    };
    const Case cases[] = {{{.mode = ModeCoinBonus}, 13},
                          {{.mode = ModeNormal, .boss = true}, 58},
                          {{.mode = ModeEndless}, 88},
                          {{.mode = ModeRanked}, 88}};
    for (const Case& c : cases) {
        // The log is shared by all cases, and the count of endings below would otherwise include
        // those of the games before.
        engine::Log::clear();
        // Held: the results screen replaces the ended game, which would otherwise go with it.
        engine::RefPtr<GameScene> game(startGame(c.setup));
        // Brackets the end by half a second on each side: a coin game of 13 seconds still runs at
        // 12.5 and is over at 13.5.
        h.seconds(c.seconds - 0.5);
        EXPECT_FALSE(game->isGameEnded()) << c.setup.mode;
        h.seconds(1);
        EXPECT_TRUE(game->isGameEnded()) << c.setup.mode;
        EXPECT_TRUE(engine::Log::contains("game over: mode " + std::to_string(c.setup.mode)));
        // Time enough after the end for a second ending to show itself in the log, if the clock
        // went on running.
        h.seconds(12);
        int ends = 0;
        // A result of 0 from rfind means the line begins with the prefix, so lines for a lost and
        // for a passed game both count.
        for (const std::string& line : engine::Log::lines()) ends += line.rfind("game ", 0) == 0;
        EXPECT_EQ(ends, 1) << c.setup.mode;
    }
}

TEST_F(GameSceneSetupTest, EverySlotShowsItsCountOnItsBlockAndItsNameBesideItOnScreen) {
    GameControl* control = buildGame({.chapter = 2})->getControl();
    float previousNameLeft = -1;
    for (int slot = 0; slot < GameScene::kSlots; ++slot) {
        engine::MenuItemSprite* block = control->getSlotBlockItem(slot);
        // Edges are taken in world space, since items of different menus have no common local
        // coordinates. The block is measured by its image, the part that is seen.
        const engine::Node* look = block->getNormalImage();
        const float blockLeft = look->convertToWorldSpace({0, 0}).x;
        const float blockRight = look->convertToWorldSpace({look->getContentSize().width, 0}).x;
        const float countLeft = control->getSlotCountItem(slot)->convertToWorldSpace({0, 0}).x;
        const float nameLeft = control->getSlotNameItem(slot)->convertToWorldSpace({0, 0}).x;
        // The count starts on its block and never left of the screen: with a block edge at -5 the
        // limit is 0.
        EXPECT_GE(countLeft, std::max(blockLeft, 0.0f)) << "slot " << slot;
        EXPECT_LT(countLeft, blockRight) << "slot " << slot;
        EXPECT_GT(nameLeft, blockRight) << "slot " << slot;
        EXPECT_GT(nameLeft, previousNameLeft) << "slot " << slot;
        // Three characters of 24 take 72, so a name must start left of 728.
        EXPECT_LT(nameLeft + 3 * 24, 800) << "slot " << slot << ": a three-character name fits";
        previousNameLeft = nameLeft;
    }
}
