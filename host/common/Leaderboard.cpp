/*
 * Keeps a short list of scores, highest first, in memory and in a text file. The constructor loads
 * the file, or moves it aside and starts empty when a line, the length or the order is wrong.
 * After that add() changes the list and save() rewrites the whole file each time. What save() and
 * now() write must keep to the form that load() accepts, or the next start will treat the file as
 * damaged.
 */
#include "Leaderboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"

namespace host {
namespace {

const char* const kHeader = "lumivane leaderboard 1";

bool writeWholeFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    // write may take fewer bytes than it was given, so the loop goes on from where it stopped. An
    // error or a zero ends it early and the length test below reports the failure.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is synced before the caller renames the file, so the final name does not come to
    // point at contents still unwritten. close runs even after a failure, so the descriptor is not
    // leaked.
    bool ok = written == text.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A rename is a change to the folder, so the folder is synced to make it last through a power cut.
// A bare file name has no parent, and "." stands in for it.
void syncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Leaderboard::Leaderboard(std::string path) : path_(std::move(path)) {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;
    if (load()) return;
    // load() adds entries as it reads, so a file that fails halfway leaves some behind.
    entries_.clear();
    damagedCopy_ = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path_, damagedCopy_, error);
    engine::Log::write("leaderboard %s is damaged; kept as %s, starting a new one", path_.c_str(),
                       damagedCopy_.c_str());
}

bool Leaderboard::load() {
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    static const std::regex entryLine(R"((-?\d{1,10})\t(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d))");
    while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, entryLine)) return false;
        long long score = std::stoll(match[1]);
        // The pattern allows ten digits, which stoll holds easily but an int may not: 9999999999
        // matches and is refused here.
        if (score < INT32_MIN || score > INT32_MAX) return false;
        entries_.push_back({static_cast<int>(score), match[2]});
    }
    if (entries_.size() > kKept) return false;
    // Equal neighbours pass, as add() can store ties.
    return std::is_sorted(entries_.begin(), entries_.end(),
                          [](const Entry& a, const Entry& b) { return a.score > b.score; });
}

int Leaderboard::add(int score, const std::string& date) {
    // Finds the first lower score, so a tie goes below the older entry: adding 700 to 900, 700,
    // 500 puts it at index 2, rank 3.
    auto place = std::find_if(entries_.begin(), entries_.end(),
                              [score](const Entry& e) { return e.score < score; });
    int rank = static_cast<int>(place - entries_.begin()) + 1;
    entries_.insert(place, {score, date});
    if (entries_.size() > kKept) entries_.pop_back();
    // On a full list, a score that beats nobody is inserted last and popped again at once; its
    // rank is then one past the size and becomes 0, meaning not ranked.
    if (static_cast<size_t>(rank) > entries_.size()) rank = 0;
    save();
    return rank;
}

void Leaderboard::save() const {
    std::ostringstream text;
    text << kHeader << '\n';
    for (const Entry& entry : entries_) text << entry.score << '\t' << entry.date << '\n';
    // Write a whole new file, then swap it in: a crash leaves the old list or the new one.
    std::string temporary = path_ + ".new";
    if (!writeWholeFile(temporary, text.str()) ||
        std::rename(temporary.c_str(), path_.c_str()) != 0) {
        engine::Log::write("leaderboard %s could not be saved", path_.c_str());
        return;
    }
    syncFolderOf(path_);
}

std::string Leaderboard::now() {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace host
