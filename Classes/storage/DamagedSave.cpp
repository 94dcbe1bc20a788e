#include "storage/DamagedSave.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database; they belong to the damaged file, not a new one.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Why SQLite cannot use the file as a database; empty when it is sound or the check could not
// tell (busy, no permission), which is no reason to move anything.
std::string damageOf(const std::string& path) {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string reason;
    if (result == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (result == SQLITE_OK) result = sqlite3_step(check);
        if (result == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (verdict == nullptr || std::string(verdict) != "ok")
                reason = verdict ? verdict : "?";
        }
        sqlite3_finalize(check);
    }
    const int primary = result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) reason = sqlite3_errstr(result);
    if (reason.empty() && result != SQLITE_ROW) {
        engine::Log::write("save check of %s could not run: %s", path.c_str(),
                           sqlite3_errstr(result));
    }
    sqlite3_close(db);
    return reason;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    return stamp;
}

// A name beside `path` that no file has yet.
std::string freeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + utcStamp();
    std::string name = base;
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

bool setDamagedSaveAside(const std::string& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (!fs::exists(status)) return false;
    const std::string reason = fs::is_regular_file(status) ? damageOf(path) : "not a file";
    if (reason.empty()) return false;

    const std::string keptAs = freeDamagedName(path);
    fs::rename(path, keptAs, error);
    if (error) {
        engine::Log::write("damaged save %s (%s) could not be kept aside: %s", path.c_str(),
                           reason.c_str(), error.message().c_str());
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(path + suffix, error)) fs::rename(path + suffix, keptAs + suffix, error);
    }
    engine::Log::write("damaged save %s (%s) kept as %s; starting a fresh save", path.c_str(),
                       reason.c_str(), keptAs.c_str());
    return true;
}
