#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

class GameControl;
class LookingForItem;
class PicBox;
class PicWorld;

// The layer on which one game is played: the field of pictures, the HUD and the pause button;
// it draws the target kinds, judges every tap on a picture, adds and takes time and coins,
// runs the special pictures and the boss, offers the hooks of the HUD's tools and ends the game.
// The versus halves derive from it, so every operation they replace is virtual and every
// callback handed to the HUD and the field reaches the override.
class GameScene : public engine::Layer {
public:
    // Empty slot.
    static constexpr int kNoTarget = -1;
    // Number of target slots.
    static constexpr int kSlots = 3;

    // A new autoreleased game layer; background music starts when sound is on.
    static GameScene* create();
    // The same as `create`.
    static GameScene* scene() { return create(); }

    // The layer's start: anchor at the origin, music, no boss yet.
    bool init() override;
    // Refreshes the HUD's tools and coins each time the layer has entered the screen again.
    void onEnterTransitionDidFinish() override;
    // Bytes of pictures nobody shows that stay cached after a game, the latest asked for first:
    // about one chapter's screens, so the next game of the chapter loads none of them again.
    static constexpr size_t kPicturesKeptBetweenGames = 16 << 20;
    // Leaving the game lets go, once it is gone, of the pictures beyond that allowance, so that
    // a long run of games keeps the pictures of the chapter played, not of every chapter.
    void onExit() override;

    // Builds everything on the layer for a visible size of `width` x `height`, content reloaded.
    void setSize(float width, float height);
    void setSize(const engine::Size& size) { setSize(size.width, size.height); }
    // Draws the first targets of a level.
    virtual void setLevel(int chapter, int level);
    // For every listed target "<kind> x <count>", to fill the target panel before the start.
    [[nodiscard]] std::vector<std::string> getThings() const;

    // Starts the game: start time bonus, touches, countdown, boss.
    virtual void play();
    // Stops the countdown and the touches of the field, the HUD's buttons and the pause item.
    virtual void pause();
    // The pause button: pauses the engine and the sound and pushes the pause scene.
    virtual void doPause(engine::MenuItem* sender);
    // The HUD re-reads the tool counts and coins.
    virtual void updateItemData();

    // The field's tap handler.
    virtual void onPicBoxClick(PicBox* box);
    // Draws a new target into an empty slot; false when the quota is reached or every kind on
    // the field was already asked.
    virtual bool popNextNote(int slot);
    // Shows or hides a slot's count and switches its block's look.
    void setBlockItemState(int slot, bool on);
    // Adds `seconds` (a skill's value when -1) to the countdown; skills 1 and 12 add their
    // start bonus. Returns the seconds added.
    virtual float addTimeBySkill(float seconds, int skill);
    // Adds `coins` (a skill's value when -1) to the player's. Returns the coins added.
    virtual int addCoinBySkill(int coins, int skill);

    // Tool hooks, called by the HUD after it has taken the tool.
    void findPic();
    void useTimeItem();
    void cleanShit();
    virtual void throwBomb();

    // Feedback: a floating label near a picture or at the centre (type 1 time lost, 2 coins,
    // 3 time at a picture, 4 time at the centre).
    void showLabelInfoEffect(int type, float value, PicBox* box);
    // A burst of stars at the centre with a centred time label.
    void showExblod(float value);
    // A coin (or the picture) flies to the coin (or time) counter.
    virtual void playCollectionAnimation(PicBox* box);
    // The end of that flight: the sprite goes and the counter pulses.
    void collectoinAnimatonCallback(engine::Node* node, const std::string& pictureName);
    // Fades a floating label out, then removes it.
    void hideLabelInfoEffect(engine::Node* node);
    void labelInfoFadeOut(engine::Node* node);

    // The effect of a special picture; other pictures are ignored.
    virtual void doSpecialAction(PicBox* box);
    // One boss appearance.
    virtual void playBossEffect(float dt);
    // The boss throws dirt or a bomb to the centre of the screen.
    virtual void throwBossDirty();
    // The thrown picture lands and takes effect.
    virtual void bossDirtyExplor(PicBox* box);

    // The level is passed: stops the game and settles it with the results screen (once).
    virtual void gamePass();
    // The game is lost or its time is over: stops it and settles it likewise (once).
    virtual void gameOver();

    // The four bars the HUD places and blinks.
    [[nodiscard]] engine::Sprite* getTopBar() const { return topBar.get(); }
    [[nodiscard]] engine::Sprite* getBottomBar() const { return bottomBar.get(); }
    [[nodiscard]] engine::Sprite* getTopWarningBar() const { return topWarningBar.get(); }
    [[nodiscard]] engine::Sprite* getBottomWarningBar() const { return bottomWarningBar.get(); }
    // The HUD, the field and the pause item.
    [[nodiscard]] GameControl* getControl() const { return control.get(); }
    [[nodiscard]] PicWorld* getWorld() const { return world.get(); }
    [[nodiscard]] engine::MenuItem* getPauseItem() const { return pauseItem.get(); }
    // The chapter tag and the progress label at the top right.
    [[nodiscard]] engine::Sprite* getChapterTag() const { return chapterTag.get(); }
    [[nodiscard]] engine::Label* getProgressLabel() const { return progressLabel.get(); }
    // The targets listed now, in the order they were drawn.
    [[nodiscard]] const std::vector<engine::RefPtr<LookingForItem>>& getTargets() const {
        return targets;
    }
    // Every kind asked in this game.
    [[nodiscard]] const std::vector<std::string>& getAskedKinds() const { return askedKinds; }
    // The order number shown in a slot, or kNoTarget.
    [[nodiscard]] int getSlotTarget(int slot) const;
    [[nodiscard]] int getTargetQuota() const { return targetQuota; }
    [[nodiscard]] int getTargetsCompleted() const { return targetsCompleted; }
    [[nodiscard]] int getTargetsDrawn() const { return targetsDrawn; }
    [[nodiscard]] int getRemainingCount() const { return remainingCount; }
    [[nodiscard]] int getScore() const { return score; }
    [[nodiscard]] int getWrongTaps() const { return wrongTaps; }
    [[nodiscard]] int getOpenedBoxes() const { return openedBoxes; }
    // The boss picture, once it has appeared.
    [[nodiscard]] engine::Sprite* getBossSprite() const { return bossSprite.get(); }
    // Whether the game has ended (passed or over).
    [[nodiscard]] bool isGameEnded() const { return gameEnded; }

protected:
    GameScene() = default;
    ~GameScene() override;
    // Goes on after `pause` where the game stood: touches and the countdown, no start bonus.
    void continuePlay();

private:
    // Whether the game is endless or ranked: targets never run out and found pictures score.
    static bool isRecordMode();
    // Parts of setSize.
    void buildBackground(int chapter);
    void buildBars(int chapter);
    void buildControl();
    void buildWorld();
    void buildTopRight(int chapter);
    // Whether the field, the HUD's buttons and the pause item take touches.
    void setPlayerTouch(bool enabled);
    // Counts a matching target down by one tap; true when it was completed and removed.
    bool countDown(std::size_t index);
    // After a completed target: one or two new ones into empty slots, shown on a panel.
    void drawNewTargets();
    // The slot showing the target with `orderNumber`, or kNoTarget.
    [[nodiscard]] int slotOf(int orderNumber) const;
    // Rewrites the progress label.
    void showProgress();
    // A coin picture's effect (also a dirt picture's with character 12).
    void collectCoin(PicBox* box, bool coinLevel);
    // The lucky draw of an opened box.
    void luckyDraw(PicBox* box);
    // Stops the countdown, the boss and the field's touches and logs the outcome, once a game;
    // false when the game had already ended.
    bool stopGame(const char* outcome);

    engine::RefPtr<engine::Sprite> topBar;
    engine::RefPtr<engine::Sprite> bottomBar;
    engine::RefPtr<engine::Sprite> topWarningBar;
    engine::RefPtr<engine::Sprite> bottomWarningBar;
    engine::RefPtr<GameControl> control;
    float width = 0;
    float height = 0;
    engine::RefPtr<PicWorld> world;
    std::vector<engine::RefPtr<LookingForItem>> targets;
    std::vector<std::string> askedKinds;
    std::array<int, kSlots> slotTargets{kNoTarget, kNoTarget, kNoTarget};
    int targetQuota = 0;
    int targetsCompleted = 0;
    int targetsDrawn = 0;
    int remainingCount = 0;
    engine::RefPtr<engine::Label> progressLabel;
    int score = 0;
    int wrongTaps = 0;
    engine::RefPtr<engine::Sprite> bossSprite;
    int openedBoxes = 0;
    engine::RefPtr<engine::MenuItem> pauseItem;
    engine::RefPtr<engine::Sprite> chapterTag;
    bool gameEnded = false;
};
