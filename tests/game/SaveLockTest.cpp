#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveFolder.h"
#include "storage/SqlTool.h"

namespace {

// Another process of this program claims the save of the current writable folder and keeps it
// until it is killed.
class OtherCopy {
public:
    OtherCopy() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const char claimed = SqlTool::getInstance()->claimSave() ? 'y' : 'n';
            (void)!::write(ready[1], &claimed, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char claimed = 'n';
        claimed_ = ::read(ready[0], &claimed, 1) == 1 && claimed == 'y';
        ::close(ready[0]);
    }
    ~OtherCopy() { end(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool claimed() const { return claimed_; }
    // The other copy ends as a killed game does, without letting go of anything itself.
    void end() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool claimed_ = false;
};

TEST(SaveLock, ASaveAnotherCopyIsUsingCannotBeClaimedUntilThatCopyEnds) {
    SaveFolder folder;
    OtherCopy other;
    ASSERT_TRUE(other.claimed());
    EXPECT_FALSE(SqlTool::getInstance()->claimSave());
    other.end();
    EXPECT_TRUE(SqlTool::getInstance()->claimSave());
}

TEST(SaveLock, TheCopyHoldingTheSaveKeepsItsClaim) {
    SaveFolder folder;
    ASSERT_TRUE(SqlTool::getInstance()->claimSave());
    // A second lock taken on the file by this process would be refused as another's.
    EXPECT_TRUE(SqlTool::getInstance()->claimSave());
}

TEST(SaveLock, EachSaveFolderHasItsOwnClaim) {
    SaveFolder first;
    OtherCopy other;
    ASSERT_TRUE(other.claimed());
    SaveFolder second;
    EXPECT_TRUE(SqlTool::getInstance()->claimSave());
}

}  // namespace
