/*
 * Runs the desktop host bridge against a temporary folder, with scripted answers standing in for
 * the player. A dialog or microblog call looks up its next prepared answer, and the matching
 * native callback runs only when the main thread queue is drained. Ranked scores take another
 * path, straight into a leaderboard file that the tests reopen to see what really reached the
 * disk. The log is shared by the process, so it is cleared before a test reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LocalHostBridge.h"
#include "engine/core/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace host {
namespace {

// Gives each test a bridge of its own, a folder of its own and counters for the three native
// callbacks. The callbacks capture the fixture, so it has to outlive any queued answer; the tests
// that ask questions drain the queue themselves.
class LocalHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("host-bridge-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        auto answers = std::make_unique<ScriptedAnswers>();
        // The raw pointer is taken before ownership moves into the bridge, so that tests can still
        // add answers. It must not be used once the bridge is gone.
        answers_ = answers.get();
        bridge_ = std::make_unique<LocalHostBridge>(
            std::move(answers), (folder_ / "leaderboard.txt").string(),
            LocalHostBridge::NativeCallbacks{[this] { ++exits_; }, [this] { ++successes_; },
                                             [this] { ++failures_; }});
        engine::Log::clear();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    ScriptedAnswers* answers_ = nullptr;
    std::unique_ptr<LocalHostBridge> bridge_;
    int exits_ = 0, successes_ = 0, failures_ = 0;
};

TEST_F(LocalHostBridgeTest, ConfirmedExitDialogCallsExitAppOnTheNextDrain) {
    answers_->prepare("exit", true);
    bridge_->showTipDialog("确定退出吗？", "");
    // The answer is already prepared, so a count of 0 shows that it is waiting in the queue.
    EXPECT_EQ(exits_, 0) << "the host answers later, not inside the game's call";
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(exits_, 1);
    EXPECT_TRUE(engine::Log::contains("the showMessage method is exits"));
    ASSERT_EQ(bridge_->calls().size(), 1u);
    EXPECT_EQ(bridge_->calls()[0].texts, (std::vector<std::string>{"确定退出吗？", ""}));
}

TEST_F(LocalHostBridgeTest, DeclinedOrUnansweredExitDialogKeepsPlaying) {
    // One answer is prepared for two dialogs. The first uses it up and is declined; the second
    // finds none, which is logged and also leaves the game running.
    answers_->prepare("exit", false);
    bridge_->showTipDialog("确定退出吗？", "");
    bridge_->showTipDialog("确定退出吗？", "");
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(exits_, 0);
    EXPECT_TRUE(engine::Log::contains("host question 'exit' has no scripted answer"));
}

TEST_F(LocalHostBridgeTest, MicroblogPostReportsThroughTheNativeCallbacks) {
    // Answers under one name are handed out in the order prepared, so the Sina post succeeds and
    // the QQ post fails. Both networks share the `weibo` question.
    answers_->prepare("weibo", true);
    answers_->prepare("weibo", false);
    bridge_->callSinaWeibo("我在玩找东西");
    bridge_->callQQWeibo("我在玩找东西");
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(failures_, 1);
}

TEST_F(LocalHostBridgeTest, RankedScoresGoToTheLeaderboardFile) {
    bridge_->SumbitRankScore(120);
    bridge_->SumbitRankScore(300);
    bridge_->MMEntrance();
    // A second Leaderboard on the same path reads the file, which shows that each score was saved
    // without any closing call.
    Leaderboard reopened((folder_ / "leaderboard.txt").string());
    ASSERT_EQ(reopened.entries().size(), 2u);
    // Entries are sorted from the highest score down, not by arrival.
    EXPECT_EQ(reopened.entries()[0].score, 300);
    EXPECT_EQ(reopened.entries()[1].score, 120);
    EXPECT_TRUE(engine::Log::contains("market entry requested"));
}

// The web page shows the leaderboard after a ranked game through this hook.
TEST_F(LocalHostBridgeTest, EveryRankedScoreIsShownWithItsRankOnceTheBoardHoldsIt) {
    std::vector<std::pair<int, int>> shown;  // the best score the board held, the rank
    // The native callbacks are left empty, since ranking a score asks the player nothing.
    LocalHostBridge bridge(std::make_unique<ScriptedAnswers>(), (folder_ / "shown.txt").string(),
                           {}, [&](const Leaderboard& board, int rank) {
                               shown.emplace_back(board.entries().front().score, rank);
                           });
    bridge.SumbitRankScore(120);
    bridge.SumbitRankScore(300);
    bridge.SumbitRankScore(200);
    // 200 arrives while 300 leads, so the hook sees a best score of 300 and rank 2. The first two
    // scores each lead the board when they arrive, hence rank 1.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{120, 1}, {300, 1}, {300, 2}}));
}

TEST(HostBridge, WithoutAHostEveryCallIsLoggedAndSkipped) {
    // With no host installed, getInstance() must still return an object that can be called.
    HostBridge::install(nullptr);
    engine::Log::clear();
    HostBridge::getInstance()->SumbitRankScore(5);
    EXPECT_TRUE(engine::Log::contains("the showMessage method is not exits"));
    EXPECT_FALSE(engine::Log::contains("the showMessage method is exits"));
}

class LeaderboardTest : public LocalHostBridgeTest {};

TEST_F(LeaderboardTest, KeepsTheBestTenWithEqualScoresInArrivalOrder) {
    std::string path = (folder_ / "board.txt").string();
    Leaderboard board(path);
    // Scores 10 to 120 go in from lowest to highest, so the two lowest, 10 and 20, fall off the
    // ten-place board.
    for (int i = 1; i <= 12; ++i)
        board.add(i * 10, "2026-01-01 00:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    // Seven scores from 120 to 60 and the earlier 50 come first, so the new 50 is ninth. It pushes
    // out 30, leaving 40 in last place.
    EXPECT_EQ(board.add(50, "2026-01-02 00:00:00"), 9);  // after the earlier 50
    // Rank 0 means that the score did not make the board.
    EXPECT_EQ(board.add(1, "2026-01-02 00:00:01"), 0);
    Leaderboard reopened(path);
    ASSERT_EQ(reopened.entries().size(), Leaderboard::kKept);
    EXPECT_EQ(reopened.entries().front().score, 120);
    EXPECT_EQ(reopened.entries()[8], (Leaderboard::Entry{50, "2026-01-02 00:00:00"}));
    EXPECT_EQ(reopened.entries()[7].date, "2026-01-01 00:00:05");
    EXPECT_TRUE(reopened.damagedCopy().empty());
}

TEST_F(LeaderboardTest, DamagedFileIsKeptAsideAndANewListStarted) {
    const std::string damaged[] = {
        "",                                            // truncated to nothing
        "lumivane leaderboard 1\n12\t2026-01-0",       // cut mid-line
        "lumivane leaderboard 1\n\xff\xfe garbage\n",  // garbled
        "lumivane leaderboard 1\n5\t2026-01-01 00:00:00\n9\t2026-01-01 00:00:00\n",  // unsorted
        "some other file\n",
    };
    for (const std::string& content : damaged) {
        std::string path = (folder_ / "board.txt").string();
        std::ofstream(path, std::ios::binary) << content;
        Leaderboard board(path);
        // Nothing is salvaged from a damaged file, not even the lines that could be read.
        EXPECT_TRUE(board.entries().empty());
        ASSERT_FALSE(board.damagedCopy().empty()) << content;
        std::ifstream kept(board.damagedCopy(), std::ios::binary);
        std::string keptText((std::istreambuf_iterator<char>(kept)),
                             std::istreambuf_iterator<char>());
        // The copy is compared byte for byte, which is why the streams are opened in binary mode.
        EXPECT_EQ(keptText, content);
        board.add(7, "2026-01-01 00:00:00");
        // The path is usable again straight away: the new score is written and read back as a
        // valid list.
        EXPECT_EQ(Leaderboard(path).entries().size(), 1u);
        // Both files are removed so that the next sample starts in an empty folder.
        std::filesystem::remove(board.damagedCopy());
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace host
