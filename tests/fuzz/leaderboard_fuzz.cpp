// Feeds arbitrary bytes to the desktop leaderboard as its file: whatever it keeps must be a list
// it could have written (at most the kept number, best first), and a new score must still fit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Leaderboard.h"
#include "engine/core/Log.h"

namespace {

const std::string& boardPath() {
    static const std::string path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "leaderboard_fuzz.XXXXXX");
        if (!::mkdtemp(folder.data())) std::abort();
        return folder + "/leaderboard.txt";
    }();
    return path;
}

bool bestFirst(const std::vector<host::Leaderboard::Entry>& entries) {
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i - 1].score < entries[i].score) return false;
    }
    return entries.size() <= host::Leaderboard::kKept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    const std::string& path = boardPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        host::Leaderboard board(path);
        if (!bestFirst(board.entries())) std::abort();
        if (!board.damagedCopy().empty()) std::filesystem::remove(board.damagedCopy());
        board.add(0, "2026-01-01 00:00:00");
        if (!bestFirst(board.entries())) std::abort();
    }
    host::Leaderboard reread(path);
    if (!reread.damagedCopy().empty()) std::abort();
    std::filesystem::remove(path);
    engine::Log::clear();
    return 0;
}
