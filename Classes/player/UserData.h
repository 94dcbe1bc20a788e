#pragma once

#include <string>

// The player's profile: who they are and how far they have come, plus the rules that turn a
// player level into a title, an experience need and a reward. Values live in memory only; the
// save database fills them at start and each screen that changes one saves it at once.
class UserData {
public:
    // The single profile, created on first use.
    static UserData* getInstance();

    // Id 1..15 of the character in play.
    int getCurrentRole() const { return currentRole_; }
    void setCurrentRole(int role) { currentRole_ = role; }
    // The name entered in the tutorial.
    std::string getUserName() const { return userName_; }
    void setUserName(const std::string& name) { userName_ = name; }
    // Player level, 1 and up.
    int getUserLevel() const { return userLevel_; }
    void setUserLevel(int level) { userLevel_ = level; }
    // Highest chapter open on chapter selection.
    int getUserLevelLock() const { return userLevelLock_; }
    void setUserLevelLock(int lock) { userLevelLock_ = lock; }
    // Experience gathered inside the current player level.
    int getUserExp() const { return userExp_; }
    void setUserExp(int exp) { userExp_ = exp; }
    // Current chapter, 1..7.
    int getBigLevel() const { return bigLevel_; }
    void setBigLevel(int level) { bigLevel_ = level; }
    // Current level inside the chapter.
    int getSmallLevel() const { return smallLevel_; }
    void setSmallLevel(int level) { smallLevel_ = level; }
    // Best endless-mode score.
    int getMaxRecord() const { return maxRecord_; }
    void setMaxRecord(int record) { maxRecord_ = record; }
    // The characters' unlock flags in their saved text form.
    std::string getUnlockRole() const { return unlockRole_; }
    void setUnlockRole(const std::string& text) { unlockRole_ = text; }
    // The skill-levels text exactly as loaded.
    void setSkillInfo(const std::string& text) { skillInfo_ = text; }
    std::string getSkillInfo() const { return skillInfo_; }
    // The tool-counts text exactly as loaded.
    void setItemInfo(const std::string& text) { itemInfo_ = text; }
    std::string getItemInfo() const { return itemInfo_; }
    // Progress of the first-run tutorial, 0..3.
    int getTuturialStep() const { return tuturialStep_; }
    void setTuturialStep(int step) { tuturialStep_ = step; }
    // Versus games won by each side since the last reset.
    int getLeftScore() const { return leftScore_; }
    int getRightScore() const { return rightScore_; }

    // The title of a player level: adjective and noun texts joined (levels above 50 as 50).
    std::string getLevelString(int level) const;
    // Experience needed to leave `level`, computed in single precision.
    int getNeedExp(int level) const;
    // Tool id granted on reaching `level`; 0 outside 1..50.
    int getLevelUpRewardTool(int level) const;
    // Coins granted on reaching `level`.
    int getLevelUpRewardCoin(int level) const;

    // One more versus win for the left or the right player.
    void leftWin() { ++leftScore_; }
    void rightWin() { ++rightScore_; }
    // Both versus scores back to 0.
    void resetPkScore();
    // The versus portraits: drawn from 1..15 on first ask, then fixed until `resetPkHead`.
    int getPkLeftHead();
    int getPKRightHead();
    // Both portraits to be drawn anew.
    void resetPkHead();

private:
    UserData();

    // Values before the load are those of a new save.
    int currentRole_ = 1;
    std::string userName_;
    int userLevel_ = 1;
    int userLevelLock_ = 1;
    int userExp_ = 0;
    int bigLevel_ = 1;
    int smallLevel_ = 1;
    int maxRecord_ = 0;
    std::string unlockRole_;
    std::string skillInfo_;
    std::string itemInfo_;
    int tuturialStep_ = 0;
    int leftScore_ = 0;
    int rightScore_ = 0;
    int leftHead_ = -1;
    int rightHead_ = -1;
};
