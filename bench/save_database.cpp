// The save database as the game uses it: the start-up load, one save operation (open, update,
// close), a purchase's two saves apart and in one save group, and the same update on a
// connection kept open, on a real file in a temporary folder. Sync counts per save come from
// running this under strace (see the README).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "player/TaskManager.h"
#include "storage/SqlTool.h"

namespace {

// A save with three tasks in progress in a fresh temporary folder, made once per process.
const std::string& savePath() {
    static const std::string path = [] {
        engine::Log::setSink({});
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumivane-bench-XXXXXX").string();
        const std::string folder = std::string(mkdtemp(pattern.data())) + "/";
        engine::FileUtils::getInstance().setWritablePath(folder);
        SqlTool* sql = SqlTool::getInstance();
        if (!sql->checkTableIsExist()) sql->init();
        TaskManager::getInstance()->initTaskInfo();
        for (int position : {2, 6, 9}) {
            TaskManager::getInstance()->addANewTask(
                TaskManager::getInstance()->getTotalTask()[position]);
        }
        return sql->getDatabasePath();
    }();
    return path;
}

void BM_StartupLoad(benchmark::State& state) {
    savePath();
    SqlTool* sql = SqlTool::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sql->checkTableIsExist());
        sql->getLoginData();
    }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMicrosecond);

void BM_SaveOperation(benchmark::State& state) {
    savePath();
    int coin = 0;
    for (auto _ : state) SqlTool::getInstance()->saveCoin(++coin);
}
BENCHMARK(BM_SaveOperation)->Unit(benchmark::kMicrosecond);
// A fixed count, so that strace's sync count divides evenly.
BENCHMARK(BM_SaveOperation)->Name("BM_SaveOperationCounted")->Iterations(200);

// A character purchase's two saves (coins, unlocks): each operation on its own (0), and both in
// one save group, as the shop makes them (1).
void BM_PurchaseSaves(benchmark::State& state) {
    savePath();
    SqlTool* sql = SqlTool::getInstance();
    int coin = 0;
    for (auto _ : state) {
        std::optional<SqlTool::SaveGroup> purchase;
        if (state.range(0) == 1) purchase.emplace();
        sql->saveCoin(++coin);
        sql->saveUnlockRole("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    }
}
BENCHMARK(BM_PurchaseSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SameUpdateOnAKeptConnection(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(savePath().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);
    int coin = 0;
    for (auto _ : state) {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE MyTable_1 SET value = ?1 WHERE name = ?2", -1, &update,
                           nullptr);
        const std::string value = std::to_string(++coin);
        sqlite3_bind_text(update, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, "coin", -1, SQLITE_STATIC);
        sqlite3_step(update);
        sqlite3_finalize(update);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SameUpdateOnAKeptConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameUpdateOnAKeptConnection)
    ->Name("BM_SameUpdateOnAKeptConnectionCounted")
    ->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
