#pragma once

#include <string>
#include <vector>

namespace host {

// A local stand-in for the host's ranked leaderboard: the best scores with their dates,
// in a text file of the writable folder that is replaced whole on every change, so a crash
// leaves either the old or the new list.
class Leaderboard {
public:
    // One recorded score.
    struct Entry {
        int score = 0;
        std::string date;  // "YYYY-MM-DD HH:MM:SS", local time
        bool operator==(const Entry&) const = default;
    };

    // How many scores are kept.
    static constexpr size_t kKept = 10;

    // Reads `path`; a damaged file is moved aside (never deleted) and a new list started.
    explicit Leaderboard(std::string path);

    // Adds a score dated `date` and saves; returns its rank (1 = best) or 0 if it fell off.
    int add(int score, const std::string& date);
    // The kept scores, best first; equal scores keep their order of arrival.
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    // The file where a damaged list was moved, or empty.
    [[nodiscard]] const std::string& damagedCopy() const { return damagedCopy_; }

    // The current local time in the format of `Entry::date`.
    static std::string now();

private:
    bool load();
    void save() const;

    std::string path_;
    std::vector<Entry> entries_;
    std::string damagedCopy_;
};

}  // namespace host
