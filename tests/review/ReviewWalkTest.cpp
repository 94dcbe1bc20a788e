// A player's walk through every screen on real pixels: each stop is written to out/review/ to be
// looked at, and checked for what a player would call broken.
#include <memory>

#include "../journey/JourneyFixture.h"
#include "DesktopBridge.h"
#include "DeviceLoss.h"
#include "LocalHostBridge.h"
#include "QXLGameLogoScene.h"
#include "ReviewShot.h"
#include "Scene/FinishShow.h"
#include "Scene/GamePKFinish.h"
#include "Scene/LevelUp.h"
#include "Scene/PauseLayer.h"
#include "Scene/ScenePKStart.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextField.h"
#include "level/BigLevelLayer.h"
#include "level/NoteLayer.h"
#include "menus/DetailLayer.h"
#include "menus/OptionsSet.h"
#include "menus/QXLGameStartScene.h"
#include "menus/SceneShopLayer.h"
#include "menus/Tuturial.h"
#include "menus/UserInfoLayer.h"

namespace {

// Walks the game like a player by taps, drags and waits, and at each stop has look() save the
// drawn frame and read the log lines added since the stop before. The stops of a test build on
// each other, since a tap at fixed coordinates hits the right thing only if the screen before it
// was reached. Games follow one path: chooseGame() sets the stage, startFromReady() passes the
// ready screen and the countdown, find() taps pictures and waitForTheEnd() runs the clock out. The
// tests share the bridge installed in SetUp, whose recorded calls show what the back key did, and
// the count of log lines already read.
class ReviewWalk : public PlayerBot {
protected:
    ReviewWalk() : PlayerBot(harness::Harness::Options{.offscreen = true, .seed = 5}) {}

    // The returned pointer is kept because backAsksToLeave() reads the recorded calls through it.
    void SetUp() override { bridge_ = harness::installDesktopBridge(h); }
    // Takes the bridge of this test out again, so that the next test does not start with it in
    // place.
    void TearDown() override { HostBridge::install(nullptr); }

    // Writes the frame to out/review/`name`.png and fails on any log line since the last stop
    // that tells of something missing or wrong.
    void look(const std::string& name) {
        // One more frame is stepped first, so the picture includes what the last tap or setter
        // changed. Game time moves on by that frame too, unless the director is paused.
        h.frames(1);
        // A failed write is reported without leaving the function, so the log lines of this stop
        // are still read.
        EXPECT_TRUE(saveReviewShot(h, name)) << name;
        const auto& lines = engine::Log::lines();
        // Starts where the last stop ended, so a bad line is reported once, under the stop where
        // it appeared. This needs a log that only grows during a test: after a clear, new lines
        // below the old count would be passed over.
        for (std::size_t i = seenLines_; i < lines.size(); ++i) {
            // Plain substrings, compared with case. A line can match more than one of them:
            // "assertion failed" also holds "failed" and is reported twice.
            for (const char* bad : {"not found", "assertion failed", "unknown key", "no picture",
                                    "cannot", "failed", "missing", "warning"}) {
                EXPECT_EQ(lines[i].find(bad), std::string::npos) << name << ": " << lines[i];
            }
        }
        seenLines_ = lines.size();
    }
    // The back key on a menu screen asks for the exit dialog and leaves the screen as it was.
    void backAsksToLeave(const std::string& screen) {
        // The scene and the number of calls are noted before the key, so that one new call and an
        // unchanged scene can be told from what was there already.
        engine::Scene* shown = h.scene();
        const std::size_t before = bridge_->calls().size();
        h.back();
        h.frames(1);
        // Exactly one call must have been added. The check stops the helper here because back() on
        // an empty list below would be undefined.
        ASSERT_EQ(bridge_->calls().size(), before + 1) << screen;
        EXPECT_EQ(bridge_->calls().back().method, "showTipDialog") << screen;
        EXPECT_EQ(h.scene(), shown) << screen;
    }

    // A returning player's save: past the tutorial, two chapters open, coins and tools.
    static void returningPlayer() {
        // The save comes first, since the lines below put the returning player's values on top of
        // it.
        loadSave();
        UserData* user = UserData::getInstance();
        user->setTuturialStep(3);
        user->setUserName("Lee 小明");
        user->setCurrentRole(3);
        SkillManager::getInstance()->buyOneUnlockPlayer(2);
        SkillManager::getInstance()->buyOneUnlockPlayer(0);
        SqlTool* save = SqlTool::getInstance();
        save->saveUnlockRole(user->getUnlockRole());
        save->updateTuturialStep(1);
        save->updateTuturialStep(3);
        save->saveUserLevelLock(2);
        // The coins go both to the running game and to the save with the same number, so the two
        // agree whichever a screen reads.
        ItemManager::getInstance()->setCoin(23456);
        save->saveCoin(23456);
    }
    // A game of the mode set in `StageConfig` from its game start, the countdown skipped.
    GameScene* startFromReady(const std::string& name) {
        h.run(SceneReady::scene());
        SceneReady* ready = h.find<SceneReady>();
        // Callers get null when the ready screen did not come up, and assert on it before they
        // play.
        if (!ready) return nullptr;
        // The ready layer's menu is used below, so the wait goes past the delay after which the
        // screen is built.
        h.seconds(SceneReady::kBuildDelay + 1);
        look(name + "-ready");
        // The start button is taken as the last child of the menu, so its position need not be
        // known here. A new item added after it would be tapped in its place.
        h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().back().get()));
        // As long as the 1 s and 2.1 s that FirstRunThroughTheMenus waits in two steps around its
        // countdown picture.
        h.seconds(3.1);
        return ready->getGame();
    }
    // Finds `count` targets of `game` (coins in a coin level).
    void find(GameScene* game, int count) {
        // Read once, before the taps: the mode decides which pictures count for the whole call.
        const bool coins = StageConfig::getInstance()->gameMode == ModeCoinBonus;
        // `count` limits the tries. The answer of tapPicture() is not used, so a try that finds no
        // fitting picture is spent as well, and an ended game stops the loop early.
        for (int i = 0; i < count && !game->isGameEnded(); ++i) {
            tapPicture(game, [game, coins](PicBox* b) {
                return coins ? isSpecial(b) && b->getInfo()->name == "coin"
                             : matchesTarget(game, b);
            });
        }
    }
    // Lets the clock of `game` run out, from its last seconds; the results.
    GameFinish* waitForTheEnd(const engine::RefPtr<GameScene>& game) {
        // The last seconds only: every frame is drawn.
        if (!game->isGameEnded()) game->getControl()->setTimeLeft(3);
        // The game normally ends after a few passes. The limit of 300 keeps a clock that has
        // stopped from hanging the test.
        for (int second = 0; !game->isGameEnded() && second < 300; ++second) h.seconds(1);
        // Leaves time for the results to appear before they are looked up; the answer is null if
        // they did not.
        h.seconds(1.5);
        return h.find<GameFinish>();
    }

    host::LocalHostBridge* bridge_ = nullptr;
    // Index of the first log line that no stop has read yet.
    std::size_t seenLines_ = 0;
};

// No save is prepared here, unlike in the other tests, so the start screen leads into the
// tutorial.
TEST_F(ReviewWalk, FirstRunThroughTheMenus) {
    h.run(QXLGameLogoScene::scene());
    h.seconds(4);
    look("01-start-new");
    backAsksToLeave("start");
    h.play("tap 650 297\nwait 1");
    look("02-tutorial");
    // The cast gives null both for a missing child and for one of another type, and the assertion
    // below catches either before the field is used.
    auto* field = dynamic_cast<engine::TextField*>(
        h.find<Tuturial>()->getChildByTag(Tuturial::kNameFieldTag));
    ASSERT_NE(field, nullptr);
    // Nothing has been typed yet, so the label holds the hint. A hint cut to fit the field would
    // differ from the full placeholder.
    EXPECT_EQ(field->getLabel()->getString(), field->getPlaceholder()) << "the whole hint shows";
    // The name mixes one-byte and three-byte UTF-8 characters: "Lee " takes 4 bytes and the two
    // Chinese characters take 6. Counting bytes as characters would show in the next picture.
    h.play("tap 476 300\ntap 460 410\ntext Lee 小明\ntap 400 40");
    look("03-tutorial-named");
    h.play("tap 710 420\nwait 1.5");
    look("04-welcome-note");
    h.play("tap 400 158\nwait 1");
    look("05-chapters");
    backAsksToLeave("chapters");
    h.play("drag 500 300 200 300 0.4\nwait 1");
    look("06-chapters-swiped");
    // The same drag backwards, so that the tap at 400 300 meets the chapter that was there before
    // the swipe.
    h.play("drag 200 300 500 300 0.4\nwait 1");
    h.play("tap 400 300");
    // Half of the walk now and the other half after the picture, plus 0.8 s for what follows the
    // arrival.
    h.seconds(SmallLevel::kWalkSeconds / 2);
    look("07-map-walking");
    backAsksToLeave("map");
    h.seconds(SmallLevel::kWalkSeconds / 2 + 0.8);
    look("08-task-offer");
    // The task offer may or may not come up; without one the walk goes on to the ready screen by
    // itself.
    if (TaskInfo* offer = h.find<TaskInfo>()) h.tap(centreOf(offer->getOkButton()));
    h.seconds(1);
    SceneReady* ready = h.find<SceneReady>();
    ASSERT_NE(ready, nullptr);
    h.seconds(SceneReady::kBuildDelay + 0.1);
    look("09-ready");
    backAsksToLeave("ready");
    h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().back().get()));
    h.seconds(1);
    look("10-countdown");
    h.seconds(2.1);
    look("11-first-help");
    passFirstGameHelp();
    look("12-first-game");
    // Held, because the results screen replaces the ended game while the loop below still asks it
    // whether it has ended.
    engine::RefPtr<GameScene> game(ready->getGame());
    // This one mistake is also what the star count at the end rests on, so the test stops if no
    // wrong picture could be tapped.
    ASSERT_TRUE(tapPicture(game.get(), [&](PicBox* b) { return matchesNothing(game.get(), b); }));
    // A short wait, to catch the mark of the wrong tap while it still shows.
    h.seconds(0.1);
    look("13-wrong-tap");
    h.tap(centreOf(game->getControl()->getToolItem(1)));
    h.seconds(0.5);
    look("14-eye-tool");
    ASSERT_TRUE(tapPicture(game.get(), [&](PicBox* b) { return matchesTarget(game.get(), b); }));
    h.seconds(0.3);
    look("15-found-one");
    h.tap(centreOf(game->getPauseItem()));
    h.frames(2);
    look("16-pause");
    // Button 0 continues the game. Without it the director stays paused and the loop below would
    // find no end.
    h.tap(centreOf(h.find<PauseLayer>()->getButton(0)));
    h.frames(2);
    // Plays until the game ends. When no target is in reach the clock runs for a second so that
    // the field can move on, and the 100 tries bound the loop if the game never ends.
    for (int taps = 0; !game->isGameEnded() && taps < 100; ++taps) {
        if (!tapPicture(game.get(), [&](PicBox* b) { return matchesTarget(game.get(), b); })) {
            h.seconds(1);
        }
    }
    h.seconds(1);
    look("17-results-won");
    GameFinish* results = h.find<GameFinish>();
    ASSERT_NE(results, nullptr);
    h.seconds(2);
    look("18-results-stars");
    EXPECT_EQ(results->getPanel()->getLitStars(), 2) << "one wrong tap, time to spare";
}

// Each screen the start screen opens is reached and left by its own buttons.
TEST_F(ReviewWalk, ReturningPlayerMenus) {
    returningPlayer();
    h.run(QXLGameStartScene::scene());
    h.seconds(1);
    look("20-start");
    backAsksToLeave("start");
    engine::Director& director = engine::Director::getInstance();
    // Run after each screen is left. A count of one scene shows that the screen did not stay on
    // the director's stack, and the lookup shows that the remaining scene is the start screen.
    const auto backOnTheStartScreen = [&](const std::string& from) {
        h.seconds(1.5);
        EXPECT_EQ(director.getSceneCount(), 1u) << from;
        EXPECT_NE(h.find<QXLGameStartScene>(), nullptr) << from;
    };

    h.play("tap 650 143\nwait 1.5");
    ASSERT_NE(h.find<OptionsSet>(), nullptr);
    look("21-options");
    backAsksToLeave("options");
    h.play("tap 70 458");
    backOnTheStartScreen("options");

    h.play("tap 655 415\nwait 1");
    SceneShopLayer* shop = h.find<SceneShopLayer>();
    ASSERT_NE(shop, nullptr);
    look("22-shop-tools");
    backAsksToLeave("shop");
    auto* tools = h.find<engine::TableView>();
    ASSERT_NE(tools, nullptr);
    // Jumps straight to the far end of the list, so the last rows are drawn without a drag whose
    // length would depend on the number of tools.
    tools->setContentOffset(tools->maxContainerOffset());
    h.frames(2);
    look("23-shop-tools-end");
    h.tap(centreOf(shop->getTabButton(SceneShopLayer::Tab::Characters)));
    h.frames(2);
    look("24-shop-characters");
    h.play("tap 70 455");
    backOnTheStartScreen("shop");

    h.play("tap 560 410\nwait 1");
    UserInfoLayer* screen = h.find<UserInfoLayer>();
    ASSERT_NE(screen, nullptr);
    look("25-info-details");
    backAsksToLeave("player info");
    // The tab is found through the screen itself, so a moved button does not break this step,
    // unlike the taps at fixed coordinates.
    h.tap(centreOf(screen->getTabButton(UserInfoLayer::TabSkill)));
    h.frames(2);
    look("26-info-skills");
    h.tap(centreOf(screen->getTabButton(UserInfoLayer::TabRole)));
    h.frames(2);
    look("27-info-characters");
    h.play("tap 70 452");
    backOnTheStartScreen("player info");
}

// The order of the games matters: the boss game is won to move on to chapter 2, and the endless
// game sets the record that the last screen is searched for.
TEST_F(ReviewWalk, EveryKindOfGame) {
    returningPlayer();
    chooseGame({.mode = ModeCoinBonus, .chapter = 1, .level = 5});
    engine::RefPtr<GameScene> coins(startFromReady("30-coin"));
    ASSERT_TRUE(coins);
    find(coins.get(), 3);
    look("31-coin-game");
    waitForTheEnd(coins);
    look("32-coin-results");

    chooseGame({.mode = ModeNormal, .chapter = 1, .level = 10, .boss = true});
    engine::RefPtr<GameScene> boss(startFromReady("33-boss"));
    ASSERT_TRUE(boss);
    // The boss comes at 10 s, slides in for 0.3 s and throws at about 0.8 s, so this picture shows
    // it in between.
    h.seconds(10.5);
    look("34-boss-game");
    // More tries than the level should need; find() stops as soon as the game is won.
    find(boss.get(), 60);
    h.seconds(1.5);
    look("35-boss-results");
    // A win can bring level-up and task cards in differing number and order. Each pass closes one,
    // and the first pass that finds neither ends the loop, so at most five are closed.
    for (int card = 0; card < 5; ++card) {
        if (auto* levelUp = h.find<LevelUp>()) {
            h.tap(centreOf(levelUp->getOkButton()));
        } else if (auto* task = h.find<TaskInfo>()) {
            h.tap(centreOf(task->getOkButton()));
        } else {
            break;
        }
        h.seconds(1);
    }
    look("36-boss-chapter-note");
    NoteLayer* note = h.find<NoteLayer>();
    ASSERT_NE(note, nullptr);
    h.play("tap 400 158");
    h.seconds(1.5);
    look("36-chapters-after-the-boss");
    ASSERT_NE(h.find<BigLevelLayer>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getBigLevel(), 2);
    h.play("drag 500 300 400 300 0.3\nwait 1");
    look("36-chapter-two-open");

    chooseGame({.mode = ModeEndless, .chapter = 2});
    engine::RefPtr<GameScene> endless(startFromReady("37-endless"));
    ASSERT_TRUE(endless);
    // Four finds, which become the record of "4" checked at the end.
    find(endless.get(), 4);
    h.seconds(1);
    look("38-endless-game");
    waitForTheEnd(endless);
    look("39-endless-results");

    chooseGame({.mode = ModeRanked, .chapter = 2});
    engine::RefPtr<GameScene> ranked(startFromReady("40-ranked"));
    ASSERT_TRUE(ranked);
    find(ranked.get(), 3);
    h.seconds(1);
    look("41-ranked-game");
    waitForTheEnd(ranked);
    look("42-ranked-results");

    // The best endless score shows among the player's details.
    UserInfoLayer* details = UserInfoLayer::scene();
    // UserInfoLayer::scene() hands back the layer itself, so it needs a scene around it before it
    // can be run.
    engine::Scene* info = engine::Scene::create();
    info->addChild(details);
    h.run(info);
    h.frames(2);
    look("43-info-after-the-games");
    const std::string best = std::to_string(UserData::getInstance()->getMaxRecord());
    EXPECT_EQ(best, "4");
    bool shown = false;
    // The whole text of a label must equal the record, so "42" or "14" does not pass for "4".
    for (engine::Label* label : h.findAll<engine::Label>(details->getDetailLayer())) {
        shown = shown || label->getString() == best;
    }
    EXPECT_TRUE(shown) << "the best endless score " << best;
}

// The drawing device lost in the middle of a game (the director paused, so nothing moves):
// the field's atlases are decoded again from their files, the labels drawn again, and the frame
// is the same as before.
TEST_F(ReviewWalk, AGameLooksTheSameAfterTheDrawingDeviceIsLost) {
    returningPlayer();
    chooseGame({.mode = ModeNormal, .chapter = 1, .level = 2});
    engine::RefPtr<GameScene> game(startFromReady("70-device-loss"));
    ASSERT_TRUE(game);
    // Paused before the first picture, because look() steps a frame each time and a moving field
    // would make the two pictures differ.
    engine::Director::getInstance().pause();
    look("71-device-loss-before");
    // Read after the first picture and just before the loss, so that a higher count later comes
    // from decoding after the loss.
    const uint64_t decoded = engine::Image::decodeCount();
    ASSERT_TRUE(harness::loseDevice(*h.renderer()));
    look("72-device-loss-after");
    // Resumed before the assertion on the first picture, which could leave the test with the
    // director still paused.
    engine::Director::getInstance().resume();
    EXPECT_GT(engine::Image::decodeCount(), decoded) << "the pictures are read again";
    const engine::Image before = engine::Image::fromFile(reviewShotPath("71-device-loss-before"));
    // Two pictures that could not be read would both be empty and compare as equal.
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before.rgba ==
                engine::Image::fromFile(reviewShotPath("72-device-loss-after")).rgba);
}

// Every chapter's map, its character halfway along the road to the third level.
TEST_F(ReviewWalk, EveryChapterMap) {
    returningPlayer();
    // The save opens two chapters, but the maps are run directly and not through the chapter
    // screen, so the locked ones can be shown too.
    for (int chapter = 1; chapter <= 7; ++chapter) {
        chooseGame({.chapter = chapter, .level = 3});
        h.run(SmallLevel::scene());
        h.seconds(SmallLevel::kWalkSeconds / 2);
        look("62-chapter" + std::to_string(chapter) + "-map");
        EXPECT_NE(h.find<SmallLevel>(), nullptr) << chapter;
    }
}

TEST_F(ReviewWalk, Versus) {
    returningPlayer();
    h.run(ScenePKStart::create());
    h.frames(2);
    look("50-versus-start");
    ScenePK* match = playVersus();
    ASSERT_NE(match, nullptr);
    h.seconds(1.5);
    look("51-versus-finish");
    // The winner's half: play again, then the other half's quit.
    h.tap(centreOf(match->getLeftFinish()->getMenu()->getChildren().front().get()));
    h.seconds(kVersusStartSeconds);
    look("52-versus-again");
    ScenePK* again = h.find<ScenePK>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, match) << "a fresh match";
    // Ends one half directly, since this second match is needed just for its finish and its quit
    // button.
    again->getLeftLayer()->gameOver();
    h.seconds(1.5);
    ASSERT_TRUE(again->isFinished());
    look("53-versus-second-finish");
    h.tap(centreOf(again->getRightFinish()->getMenu()->getChildren().back().get()));
    h.frames(2);
    look("54-versus-quit");
    EXPECT_NE(h.find<ScenePKStart>(), nullptr) << "back on the versus start screen";
}

}  // namespace
