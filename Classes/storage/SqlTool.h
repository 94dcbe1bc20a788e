#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SqliteConnection;

// The save database "save.db" in the writable folder: one table of name/value rows. Every
// operation opens the file, runs its statements and closes it again, unless a save group is
// open.
class SqlTool {
public:
    // While one lives, every save joins one transaction, committed (and logged as one save)
    // when the outermost group ends: the rows of one player action, such as a purchase, a
    // reward or a tutorial step, are kept whole or not at all.
    class SaveGroup {
    public:
        SaveGroup();
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
    };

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
    // The connection, transaction and rows written of the open save group.
    struct OpenGroup;

    SqlTool();
    ~SqlTool();
    // Opens the save with the journal settings every operation uses.
    SqliteConnection openSave() const;
    // Starts a save group, or joins the one open.
    void beginGroup();
    // Leaves a save group; the outermost commits it and logs its rows.
    void endGroup();
    // Sets rows by name, in the open save group (one of their own when none is open).
    void updateRows(const std::vector<std::pair<const char*, std::string>>& rows);

    // Row handler of `checkTableIsExist`: the table count as text.
    static bool isExisted(const std::string& count);
    // Row handler of `getLoginData`: one saved row into its holder.
    static void getLoginCallback(const std::string& name, const std::string& value);
    // Row handler of `isFirstShare`: the share-row count as text.
    static bool getShareState(const std::string& count);

    int groupDepth_ = 0;
    std::unique_ptr<OpenGroup> group_;
};
