#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

#include "SaveFolder.h"
#include "engine/core/Log.h"
#include "player/ItemManager.h"
#include "player/SkillManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/JsonText.h"
#include "storage/SqlTool.h"

namespace {

constexpr int kKills = 200;
const std::string kNamePrefix = "O'Brien \"100%\" 名字 #";

// The rows one round of saves writes, in the order it writes them, with the round number each
// holds; "tuturial" is written with the constant 1 and is checked on its own.
const std::vector<std::string> kRoundRows = {
    "exp",        "level",     "bigLevel",      "smallLevel", "coin",      "name",     "role",
    "unlockRole", "maxRecord", "userlevellock", "itemInfo",   "skillInfo", "taskInfo",
};

// One round of save operations, every row written with values made from `n`.
void saveRound(int n) {
    SqlTool* sql = SqlTool::getInstance();
    sql->saveUserExpAndLevel(n, n);
    sql->saveLevelInfo(n, n);
    sql->saveCoin(n);
    UserData::getInstance()->setUserName(kNamePrefix + std::to_string(n));
    UserData::getInstance()->setCurrentRole(n);
    sql->updateTuturialStep(1);
    sql->saveUnlockRole(std::to_string(n) + ",1,0,1");
    sql->saveMaxRecord(n);
    sql->saveUserLevelLock(n);
    ItemManager::getInstance()->setEyeItem(n);
    sql->updateItemInfo();
    SkillManager::getInstance()->getSkillById(1)->setSkillLevel(n);
    sql->updateSkillInfo();
    TaskManager::getInstance()->getProTask()[0]->setTaskValue(n);
    sql->saveTaskInfo();
}

// The round number a saved row holds, or -1 when the value is not one a round writes.
int roundOf(const std::string& name, const std::string& value) {
    if (name == "name") {
        if (value.rfind(kNamePrefix, 0) != 0) return -1;
        return decimalFromText(value.substr(kNamePrefix.size()));
    }
    if (name == "unlockRole") {
        const auto comma = value.find(',');
        if (comma == std::string::npos || value.substr(comma) != ",1,0,1") return -1;
        return decimalFromText(value);
    }
    if (name == "itemInfo" || name == "skillInfo" || name == "taskInfo") {
        const auto tree = parseJsonText(value);
        if (!tree) return -1;
        const auto& holder = name == "taskInfo" ? (*tree)[0]["taskValue"] : (*tree)["1"];
        return decimalFromJson(holder).value_or(-1);
    }
    return decimalFromText(value);
}

std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    std::string verdict = sqlite3_step(check) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "no answer";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

// Starts a child that saves rounds start, start + 1, ... until it is killed.
pid_t startSaving(int start) {
    const pid_t child = fork();
    if (child == 0) {
        for (int n = start;; ++n) saveRound(n);
    }
    return child;
}

TEST(SaveKill, EveryRowHoldsItsOldOrNewValueAfterAKillAtAnyMoment) {
    SaveFolder folder;
    SaveFolder::startGame();
    TaskManager::getInstance()->initTaskInfo();
    TaskManager::getInstance()->addANewTask(TaskManager::getInstance()->getTotalTask()[2]);
    const auto roundBegan = std::chrono::steady_clock::now();
    saveRound(0);
    // Kills fall anywhere within about two rounds, however fast this disk syncs.
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - roundBegan);

    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> delayMicroseconds(0,
                                                          std::min<long>(2 * round.count(), 50000));
    std::vector<int> previous(kRoundRows.size(), 0);
    int start = 1;
    int interrupted = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = startSaving(start);
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_EQ(integrityOf(folder.database()), "ok") << "kill " << kill;
        std::vector<int> held;
        for (const std::string& name : kRoundRows)
            held.push_back(roundOf(name, folder.value(name)));
        ASSERT_EQ(folder.value("tuturial"), "1") << "kill " << kill;

        // Rows written before the kill hold the last round m; the rest hold round m - 1 (or
        // what they held before this child, when it was killed in its first round).
        const int m = held[0] >= start ? held[0] : start - 1;
        std::size_t boundary = 0;
        while (boundary < held.size() && held[boundary] == m && m >= start) ++boundary;
        for (std::size_t k = boundary; k < held.size(); ++k) {
            ASSERT_EQ(held[k], m > start ? m - 1 : previous[k])
                << "kill " << kill << " row " << kRoundRows[k];
        }
        // A pair saved together is never split.
        ASSERT_NE(boundary, 1u) << "exp saved without level, kill " << kill;
        ASSERT_NE(boundary, 3u) << "chapter saved without level, kill " << kill;
        if (boundary != 0 && boundary != held.size()) ++interrupted;

        previous = held;
        start = m + 1;
    }
    engine::Log::clear();
    EXPECT_TRUE(SqlTool::getInstance()->checkTableIsExist());
    EXPECT_FALSE(engine::Log::contains("damaged save"));
    // Many kills landed inside a round, so the checks above saw rows on both sides of a kill.
    EXPECT_GT(interrupted, kKills / 10);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60));
}

}  // namespace
