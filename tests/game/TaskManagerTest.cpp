/*
 * Follows tasks from the fixed templates through offer, acceptance, progress reports, saving and
 * reward. getRandomTask picks a template and fills in its target and reward, addANewTask puts it
 * in the list in progress and saves that list, and checkTaskFinish updates the matching entry. The
 * saved text in the "taskInfo" row is turned back into tasks by parseProcessTask, so tests compare
 * the state before and after a reload. Offers are templates and not copies, which is why the
 * templates are rebuilt before each test.
 */
#include "player/TaskManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NextRandom.h"
#include "SaveFolder.h"
#include "player/ItemManager.h"
#include "player/UserData.h"

namespace {

TaskManager* tasks() {
    return TaskManager::getInstance();
}

// A fresh save with the templates built and no task in progress.
class TaskManagerTest : public ::testing::Test {
protected:
    // The order matters: starting the game loads the save and would reset a tutorial step set
    // earlier. Step 3 is past the tutorial step that forces task 1, so offers are random unless a
    // test says otherwise.
    void SetUp() override {
        SaveFolder::startGame();
        tasks()->initTaskInfo();
        UserData::getInstance()->setTuturialStep(3);
    }
    SaveFolder folder_;
};

TEST_F(TaskManagerTest, TemplatesAreTheFourteenTasksInIdOrder) {
    // SetUp has already built the templates once. Building them again must replace them, or there
    // would be 28.
    tasks()->initTaskInfo();
    ASSERT_EQ(tasks()->getTotalTask().size(), 14u);
    for (int id = 1; id <= 14; ++id) {
        const TaskVo* task = tasks()->getTotalTask()[id - 1];
        EXPECT_EQ(task->getTaskId(), id);
        EXPECT_EQ(task->getTaskTarget(), 0);
        EXPECT_FALSE(task->getTaskComplete());
    }
    // Tasks sit at index id - 1, so these are the possible targets of tasks 4 and 10.
    EXPECT_EQ(tasks()->getTotalTask()[3]->getTaskRange(), (std::vector<int>{50, 100, 130, 160}));
    EXPECT_EQ(tasks()->getTotalTask()[9]->getTaskRange(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(TaskManagerTest, OffersDrawIdsThreeToFourteenWithTheirRewardAndTarget) {
    // A fixed seed makes the 600 draws the same on each run, and that many are enough for all
    // twelve ids to turn up.
    srand48(11);
    std::set<int> offered;
    for (int i = 0; i < 600; ++i) {
        TaskVo* task = tasks()->getRandomTask();
        ASSERT_NE(task, nullptr);
        offered.insert(task->getTaskId());
        // The reward grows with its type: type 1 pays 10 * 1 + 10 = 20 and type 6 pays 70.
        EXPECT_EQ(task->getRewardValue(), 10 * task->getRewardType() + 10);
        EXPECT_FALSE(task->getTaskComplete());
        const auto range = task->getTaskRange();
        // Tasks without a list of possible targets are skipped here; for the others the target
        // must be one of the listed values.
        if (!range.empty()) {
            EXPECT_NE(std::find(range.begin(), range.end(), task->getTaskTarget()), range.end());
        }
        // The offer is the template itself.
        EXPECT_EQ(task, tasks()->getTotalTask()[task->getTaskId() - 1].get());
    }
    EXPECT_EQ(offered, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(TaskManagerTest, AnOfferSkipsIdsInProgressAndStopsAtThree) {
    // Indexes 2 and 3 are tasks 3 and 4. With two tasks in progress there is still room for a
    // third, so the loop can use each offer without a null check.
    tasks()->addANewTask(tasks()->getTotalTask()[2]);
    tasks()->addANewTask(tasks()->getTotalTask()[3]);
    srand48(5);
    for (int i = 0; i < 200; ++i) {
        const int id = tasks()->getRandomTask()->getTaskId();
        EXPECT_TRUE(id != 3 && id != 4) << id;
    }
    tasks()->addANewTask(tasks()->getTotalTask()[13]);
    // Three tasks in progress is the limit. The answer is then a null pointer, which callers have
    // to test for.
    EXPECT_EQ(tasks()->getRandomTask(), nullptr);
}

TEST_F(TaskManagerTest, TheTutorialAlwaysOffersTaskOne) {
    // At step 2 the random choice is bypassed: task 1, which random offers never include, comes
    // back every time.
    UserData::getInstance()->setTuturialStep(2);
    srand48(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tasks()->getRandomTask()->getTaskId(), 1);
}

TEST_F(TaskManagerTest, AReportCompletesTasksWhoseTargetItExceeds) {
    // A value of 0 picks the first candidate id and also the first target in its range, 40.
    setNextRandomValue(0);  // id 3
    TaskVo* timeTask = tasks()->getRandomTask();
    ASSERT_EQ(timeTask->getTaskId(), 3);
    EXPECT_EQ(timeTask->getTaskTarget(), 40);
    tasks()->addANewTask(timeTask);
    tasks()->addANewTask(tasks()->getTotalTask()[6]);  // id 7, target 0

    const struct {
        int id;
        int value;
        bool timeDone;
        bool cleanDone;
    } reports[] = {
        {3, 40, false, false}, {7, 0, false, false}, {3, 41, true, false},
        {7, 1, true, true},    {3, 0, true, true},  // a completed task stays complete
    };
    for (const auto& r : reports) {
        tasks()->checkTaskFinish(r.id, r.value);
        EXPECT_EQ(timeTask->getTaskComplete(), r.timeDone) << r.id << ":" << r.value;
        // Task 7 was accepted second, so it is at index 1 of the list in progress.
        EXPECT_EQ(tasks()->getProTask()[1]->getTaskComplete(), r.cleanDone)
            << r.id << ":" << r.value;
    }
}

TEST_F(TaskManagerTest, TasksFiveAndSixCountReportsThemselvesAndSaveTheCount) {
    TaskVo* task = tasks()->getTotalTask()[4];
    task->setTaskTarget(2);
    tasks()->addANewTask(task);
    for (int report = 1; report <= 3; ++report) {
        // The reported 100 is ignored for this task: each report adds one to its value instead.
        // With a target of 2 the third report is the first to exceed it.
        tasks()->checkTaskFinish(5, 100);
        EXPECT_EQ(task->getTaskValue(), report);
        EXPECT_EQ(task->getTaskComplete(), report > 2);
    }
    // Rebuilds the list from the saved text, so the 3 found afterwards proves that the reports
    // saved the count without a separate save call.
    tasks()->parseProcessTask(folder_.value("taskInfo"));
    EXPECT_EQ(tasks()->getProTask()[0]->getTaskValue(), 3);
}

TEST_F(TaskManagerTest, AcceptingATaskAlreadyInProgressChangesAndSavesNothing) {
    tasks()->addANewTask(tasks()->getTotalTask()[8]);
    const std::string saved = folder_.value("taskInfo");
    // A separate object with the same id shows that duplicates are recognised by task id and not
    // by pointer.
    TaskVo* again = TaskVo::create();
    again->setTaskId(9);
    tasks()->addANewTask(again);
    EXPECT_EQ(tasks()->getProTask().size(), 1u);
    EXPECT_EQ(folder_.value("taskInfo"), saved);
}

TEST_F(TaskManagerTest, TheListIsSavedInItsIndentedFormAndLoadsBack) {
    TaskVo* first = tasks()->getTotalTask()[3];
    first->setTaskTarget(130);
    first->setRewardType(6);
    first->setRewardValue(70);
    TaskVo* second = tasks()->getTotalTask()[13];
    second->setRewardType(2);
    second->setRewardValue(30);
    second->setTaskComplete(true);
    tasks()->addANewTask(first);
    tasks()->addANewTask(second);

    const std::string saved = folder_.value("taskInfo");
    // Pins the exact layout: four spaces for each level and the fields in this order. A change of
    // indentation or field order in the writer fails here even if the text would still load.
    EXPECT_NE(saved.find("[\n    {\n        \"taskId\": 4,\n        \"taskValue\": 0,\n"
                         "        \"taskTarget\": 130,\n        \"rewardType\": 6,\n"
                         "        \"rewardValue\": 70,\n        \"taskComplete\": false\n    },"),
              std::string::npos)
        << saved;
    SaveFolder::startGame();
    const auto& loaded = tasks()->getProTask();
    ASSERT_EQ(loaded.size(), 2u);
    // Loading creates new task objects, so pointers to tasks accepted before a restart no longer
    // refer to entries in the list.
    EXPECT_NE(loaded[0].get(), first);
    EXPECT_EQ(loaded[0]->getTaskId(), 4);
    EXPECT_EQ(loaded[0]->getTaskTarget(), 130);
    EXPECT_EQ(loaded[0]->getRewardType(), 6);
    EXPECT_EQ(loaded[0]->getRewardValue(), 70);
    EXPECT_FALSE(loaded[0]->getTaskComplete());
    EXPECT_EQ(loaded[1]->getTaskId(), 14);
    EXPECT_TRUE(loaded[1]->getTaskComplete());

    // Task 4 is not complete, yet it is removed: removal does not check for completion. Starting
    // the game again shows that the shorter list was saved as part of the removal.
    tasks()->removeFinishTask(loaded[0]);
    SaveFolder::startGame();
    ASSERT_EQ(tasks()->getProTask().size(), 1u);
    EXPECT_EQ(tasks()->getProTask()[0]->getTaskId(), 14);
}

// The loader looks for objects with a "taskId" at any depth and takes no notice of the rest. Empty
// or broken text gives an empty list, and an object without an id is skipped. Numbers may also be
// stored as strings, so "3" is read as 3.
TEST_F(TaskManagerTest, SavedTextsOfAnyShapeLoadTheRecordsThatNameATask) {
    const struct {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"", {}},
        {"[]", {}},
        {"{not json", {}},
        {R"([{"taskId":"3","taskTarget":"40"},{"taskValue":2}])", {3}},
        {R"({"taskId":5,"inner":{"taskId":6}})", {6, 5}},
        {R"([[{"taskId":7}],{"taskId":8,"taskComplete":1}])", {7, 8}},
    };
    for (const auto& c : cases) {
        // Each call replaces the list left by the previous case; otherwise ids would pile up from
        // one text to the next.
        tasks()->parseProcessTask(c.text);
        std::vector<int> ids;
        for (const auto& task : tasks()->getProTask()) ids.push_back(task->getTaskId());
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    // Checks the field values as well as the id: a numeric 1 counts as complete, and the string
    // "40" becomes the number 40.
    tasks()->parseProcessTask(R"([{"taskId":8,"taskComplete":1,"taskTarget":"40"}])");
    EXPECT_TRUE(tasks()->getProTask()[0]->getTaskComplete());
    EXPECT_EQ(tasks()->getProTask()[0]->getTaskTarget(), 40);
}

TEST_F(TaskManagerTest, RewardsGiveAToolOrCoinsAndAlwaysExperience) {
    const struct {
        int type;
        int value;
        std::vector<int> gained;  // eye, time, clean, bomb, coins, exp
    } cases[] = {
        {1, 20, {1, 0, 0, 0, 0, 20}}, {2, 30, {0, 1, 0, 0, 0, 30}},  {3, 40, {0, 0, 1, 0, 0, 40}},
        {4, 50, {0, 0, 0, 1, 0, 50}}, {5, 60, {0, 0, 0, 0, 60, 60}}, {6, 70, {0, 0, 0, 0, 70, 70}},
        {7, 80, {0, 0, 0, 0, 0, 0}},
    };
    ItemManager* items = ItemManager::getInstance();
    UserData* profile = UserData::getInstance();
    for (const auto& c : cases) {
        // Earlier cases have already added to the same managers, so gains are measured as
        // differences from a snapshot. The order of the fields must match the one in gained.
        const std::vector<int> before = {items->getEyeItem(),   items->getTimeItem(),
                                         items->getCleanItem(), items->getBombItem(),
                                         items->getCoin(),      profile->getUserExp()};
        TaskVo* task = TaskVo::create();
        task->setRewardType(c.type);
        task->setRewardValue(c.value);
        tasks()->payReward(task);
        const std::vector<int> after = {items->getEyeItem(),   items->getTimeItem(),
                                        items->getCleanItem(), items->getBombItem(),
                                        items->getCoin(),      profile->getUserExp()};
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] - before[i], c.gained[i]) << "type " << c.type << " field " << i;
        }
    }
}

}  // namespace
