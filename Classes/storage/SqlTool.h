#pragma once

#include <string>
#include <utility>
#include <vector>

class SqliteConnection;

// The save database "save.db" in the writable folder: one table of name/value rows. Holds no
// state; every operation opens the file, runs its statements and closes it again.
class SqlTool {
public:
    // The single tool, created on first use.
    static SqlTool* getInstance();

    // Keeps other copies of the game off the save while this one runs. False when another copy
    // is using it, which this one must then leave alone.
    bool claimSave();
    // Whether the table exists. A damaged file is first kept aside under a new name, so that
    // the answer is about a usable save (false for a fresh one).
    bool checkTableIsExist();
    // Creates the table with its 14 default rows.
    void init();
    // Loads rows 0..14 into the profile, items, skills and tasks.
    void getLoginData();

    // Row "exp", then row "level".
    void saveUserExpAndLevel(int exp, int level);
    // Row "bigLevel", then row "smallLevel".
    void saveLevelInfo(int bigLevel, int smallLevel);
    // Row "coin".
    void saveCoin(int coin);
    // Row "role".
    void saveCurrentRole(int role);
    // Row "unlockRole".
    void saveUnlockRole(const std::string& text);
    // Row "maxRecord".
    void saveMaxRecord(int record);
    // Row "userlevellock".
    void saveUserLevelLock(int lock);
    // Row "tuturial"; at step 1 also the profile's name and current role.
    void updateTuturialStep(int step);
    // Row "skillInfo" from the twelve skill records.
    void updateSkillInfo();
    // Row "itemInfo" from the five tool counts.
    void updateItemInfo();
    // Row "taskInfo" from the tasks in progress.
    void saveTaskInfo();
    // Whether the player has never shared (also when that cannot be read).
    bool isFirstShare();
    // Records the first share.
    void changeShareState();

    // Full path of the database file.
    std::string getDatabasePath() const;

private:
    SqlTool() = default;
    // Opens the save with the journal settings every operation uses.
    SqliteConnection openSave() const;
    // Sets rows by name, all in one transaction so that a pair is saved whole or not at all.
    void updateRows(const std::vector<std::pair<const char*, std::string>>& rows);

    // Row handler of `checkTableIsExist`: the table count as text.
    static bool isExisted(const std::string& count);
    // Row handler of `getLoginData`: one saved row into its holder.
    static void getLoginCallback(const std::string& name, const std::string& value);
    // Row handler of `isFirstShare`: the share-row count as text.
    static bool getShareState(const std::string& count);
};
