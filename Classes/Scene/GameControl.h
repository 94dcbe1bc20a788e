#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

// The heads-up display of a game: the countdown that owns the game's time, the four tool
// buttons with their counts and cool-downs, the coins, the three target slots and, in endless
// and ranked games, the record line. Its parent is the GameScene whose bars it places and
// blinks; it reports time up and each tool press to that owner.
class GameControl : public engine::Node {
public:
    // Number of target slots.
    static constexpr int kSlots = 3;
    // Number of tools with a button (1 eye, 2 time, 3 clean, 4 bomb).
    static constexpr int kTools = 4;
    // Tag of the countdown label.
    static constexpr int kCountdownTag = 1;
    // Seconds left at which the warning bars start to blink.
    static constexpr float kWarningSeconds = 10;

    // What the owner is called with: time up or one of the four tools.
    using Callback = std::function<void()>;

    // A new autoreleased HUD for the game mode already set in StageConfig.
    static GameControl* create();

    // Places the parts that depend on the screen size and the owner's four bars.
    void setSize(float width, float height);

    // Binds time up to a member operation of `target` (a virtual one reaches the override).
    template <typename Target>
    void setNotTimeCallback(Target* target, void (Target::*operation)()) {
        notTimeCallback = bind(target, operation);
    }
    // Binds the eye tool's hook.
    template <typename Target>
    void setEyeCallback(Target* target, void (Target::*operation)()) {
        toolCallbacks[0] = bind(target, operation);
    }
    // Binds the time tool's hook.
    template <typename Target>
    void setTimeCallback(Target* target, void (Target::*operation)()) {
        toolCallbacks[1] = bind(target, operation);
    }
    // Binds the clean tool's hook.
    template <typename Target>
    void setCleanCallback(Target* target, void (Target::*operation)()) {
        toolCallbacks[2] = bind(target, operation);
    }
    // Binds the bomb tool's hook.
    template <typename Target>
    void setBombCallback(Target* target, void (Target::*operation)()) {
        toolCallbacks[3] = bind(target, operation);
    }

    // Starts the countdown: one tick at once, then one every second.
    void play();
    // Stops the countdown.
    void pause();
    // Lets the countdown go on after `pause`: the next tick a second later, none at once.
    void resume();
    // Whether the tool buttons and the target slots take touches. They take none until the
    // game starts, so that a tap there reaches the game start's layer above the HUD.
    void setButtonsEnabled(bool enabled);
    // One tick: shows the time left, takes a second, blinks the bars near the end, reports
    // time up at 0.
    virtual void countdownFunction(float dt);
    // Adds (or with a negative value takes) time, then ticks once at once.
    void addTime(float seconds);
    // Adds coins to the player's and shows the new total.
    void addCoin(int coins);
    // Minutes and seconds of a time, two digits each ("01:05"); 00:00 for 0 or less.
    [[nodiscard]] static std::string formatCountDownTime(float seconds);
    // Adds pictures found to the record and rewrites the record line.
    void updateRecoreInfo(int found);
    // Pulses the time background ("time") or the coin icon (any other name) unless a pulse
    // is still running.
    virtual void flashAnimation(const std::string& name);

    // Disables a tool's button for the cool-down, shown as a shrinking bar over it.
    void playCoolDownAnimation(int tool);
    // The end of a cool-down: the bar goes and the button works again.
    void playCoolDownAnimationCallback(engine::Node* node, int tool);
    // The four button handlers.
    void eyeItemClick(engine::MenuItem* sender);
    void timeItemClick(engine::MenuItem* sender);
    void cleanItemClick(engine::MenuItem* sender);
    void bombItemClick(engine::MenuItem* sender);

    // Re-reads the four tool counts from the player's items (halved in versus).
    void updateItemToolNumber();
    // Re-reads the counts and rewrites the count labels and the coins.
    void updateItemData();
    // Sets the four counts directly (versus) and rewrites every label.
    void pkUpdateItemData(int eye, int time, int clean, int bomb);

    // Seconds left.
    [[nodiscard]] float getTimeLeft() const { return timeLeft; }
    void setTimeLeft(float seconds) { timeLeft = seconds; }
    // Countdown ticks of a normal level.
    [[nodiscard]] int getSecondsPlayed() const { return secondsPlayed; }
    // Pictures found in an endless or ranked game.
    [[nodiscard]] int getRecord() const { return record; }
    // The best endless record when the game started.
    [[nodiscard]] int getBestRecordShown() const { return bestRecordShown; }
    // A target slot's name, count and block items (slot 0 to 2).
    [[nodiscard]] engine::MenuItemLabel* getSlotNameItem(int slot) const;
    [[nodiscard]] engine::MenuItemLabel* getSlotCountItem(int slot) const;
    [[nodiscard]] engine::MenuItemSprite* getSlotBlockItem(int slot) const;
    // A tool's button, count label and count shown (tool 1 to 4).
    [[nodiscard]] engine::MenuItem* getToolItem(int tool) const;
    [[nodiscard]] engine::Label* getToolLabel(int tool) const;
    [[nodiscard]] int getToolCount(int tool) const;
    // The coin icon, the coins label, the time background, the countdown and the record line
    // (none outside endless and ranked games).
    [[nodiscard]] engine::Sprite* getCoinIcon() const { return coinIcon.get(); }
    [[nodiscard]] engine::Label* getCoinLabel() const { return coinLabel.get(); }
    [[nodiscard]] engine::Sprite* getTimeBackground() const { return timeBackground.get(); }
    [[nodiscard]] engine::Label* getCountdownLabel() const { return countdownLabel.get(); }
    [[nodiscard]] engine::Label* getRecordLabel() const { return recordLabel.get(); }
    // The three rows of the target slots.
    [[nodiscard]] engine::Menu* getNameMenu() const { return nameMenu.get(); }
    [[nodiscard]] engine::Menu* getCountMenu() const { return countMenu.get(); }
    [[nodiscard]] engine::Menu* getBlockMenu() const { return blockMenu.get(); }

protected:
    GameControl() = default;
    ~GameControl() override;

private:
    // One tool button with its count.
    struct Tool {
        engine::RefPtr<engine::MenuItem> item;
        engine::RefPtr<engine::Label> label;
        int count = 0;
    };

    template <typename Target>
    static Callback bind(Target* target, void (Target::*operation)()) {
        return [target, operation] { (target->*operation)(); };
    }

    bool initControl();
    // The slot rows: name and count labels and the blocks.
    void buildSlots(bool versus);
    // The four buttons and their count labels.
    void buildTools(bool versus);
    // Coins, countdown and the mode's starting time and record line.
    void buildCounters(bool versus);
    // The record line of endless and ranked games.
    void buildRecordLabel(bool endless);
    // Rewrites the record line.
    void showRecord();
    // One press of a tool button.
    void useTool(int tool);
    // Shows or hides (and stops) the owner's two warning bars.
    void blinkWarningBars(bool blink);
    void stopWarningBars();
    // Rewrites one tool's count label.
    void showToolCount(int tool);
    // Rewrites the coins label.
    void showCoins();

    int record = 0;
    int bestRecordShown = 0;
    std::array<engine::RefPtr<engine::MenuItemLabel>, kSlots> slotNameItems;
    std::array<engine::RefPtr<engine::MenuItemLabel>, kSlots> slotCountItems;
    std::array<engine::RefPtr<engine::MenuItemSprite>, kSlots> slotBlockItems;
    float timeLeft = 0;
    int secondsPlayed = 0;
    std::array<Tool, kTools> tools;
    engine::RefPtr<engine::Sprite> coinIcon;
    engine::RefPtr<engine::Label> coinLabel;
    engine::RefPtr<engine::Sprite> timeBackground;
    engine::RefPtr<engine::Label> countdownLabel;
    engine::RefPtr<engine::Label> recordLabel;
    Callback notTimeCallback;
    std::array<Callback, kTools> toolCallbacks;
    engine::RefPtr<engine::Action> flashAction;
    engine::RefPtr<engine::Menu> nameMenu;
    engine::RefPtr<engine::Menu> countMenu;
    engine::RefPtr<engine::Menu> blockMenu;
    engine::RefPtr<engine::Menu> toolMenu;
};
