#pragma once

#include <string>

#include "player/CountRange.h"

// The player's coins and the counts of the five tools (1 eye, 2 time, 3 clean, 4 bomb,
// 5 revive). Values live in memory only; whoever changes one saves it at once.
class ItemManager {
public:
    // The single holder, created on first use.
    static ItemManager* getInstance();

    // Current counts and coins.
    int getEyeItem() const { return eyeItem_; }
    int getTimeItem() const { return timeItem_; }
    int getCleanItem() const { return cleanItem_; }
    int getBombItem() const { return bombItem_; }
    int getReviveItem() const { return reviveItem_; }
    int getCoin() const { return coin_; }

    // Assign a count or the coins.
    void setEyeItem(int count) { eyeItem_ = count; }
    void setTimeItem(int count) { timeItem_ = count; }
    void setCleanItem(int count) { cleanItem_ = count; }
    void setBombItem(int count) { bombItem_ = count; }
    void setReviveItem(int count) { reviveItem_ = count; }
    void setCoin(int coin) { coin_ = coin; }

    // Add n and return the new value; the coins stay within [0, kMaxCount].
    int addEyeItem(int n) { return eyeItem_ += n; }
    int addTimeItem(int n) { return timeItem_ += n; }
    int addCleanItem(int n) { return cleanItem_ += n; }
    int addBombItem(int n) { return bombItem_ += n; }
    int addReviveItem(int n) { return reviveItem_ += n; }
    int addCoin(int n) { return coin_ = addClamped(coin_, n); }
    // Adds n of the tool with id `tool` (1 eye, 2 time, 3 clean, 4 bomb, 5 revive) and returns
    // the new count; any other id adds nothing and returns 0.
    int addItemById(int tool, int n);

    // Take one tool and return the new count; the caller checks first that one is left.
    int useEyeItem() { return --eyeItem_; }
    int useTimeItem() { return --timeItem_; }
    int useCleanItem() { return --cleanItem_; }
    int useBombItem() { return --bombItem_; }
    int useReviveItem() { return --reviveItem_; }

    // Spends `price` coins: 1 when bought; 0, with the refusal message box, when the coins
    // would not stay above 0.
    int useCoin(int price);

    // Sets the counts from a saved item-info text; a text that does not parse changes nothing.
    void initItemInfo(const std::string& text);

private:
    ItemManager();

    int eyeItem_ = 0;
    int cleanItem_ = 0;
    int timeItem_ = 0;
    int bombItem_ = 0;
    int reviveItem_ = 0;
    int coin_ = 0;
};
