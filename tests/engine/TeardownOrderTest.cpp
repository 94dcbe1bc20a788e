// Tearing down most of a crowd of nodes with actions, timers and updates leaves gaps in the
// action manager's and the scheduler's lists; the nodes left keep their turn, and a node that
// starts again after its teardown takes a new turn at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "NodeJournal.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Writes its name into a journal on every step, for ever.
class JournalAction : public Action {
public:
    static JournalAction* create(std::vector<std::string>* journal, std::string name) {
        auto* action = autoreleased(new JournalAction());
        action->journal_ = journal;
        action->name_ = std::move(name);
        return action;
    }
    void step(float) override { journal_->push_back(name_); }
    [[nodiscard]] bool isDone() const override { return false; }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

class TeardownOrderTest : public DirectorFixture {
protected:
    // One frame's journal: actions first, then updates, then timers (the director's order).
    std::vector<std::string> frame() {
        journal.clear();
        stepFrames(1);
        return journal;
    }

    // Node `name` with an action, a per-frame update and a timer firing every frame.
    Node* busyNode(const std::string& name) {
        Node* node = Journaled<Node>::create(&journal, name);
        scene->addChild(node);
        start(node, name);
        return node;
    }
    void start(Node* node, const std::string& name) {
        node->runAction(JournalAction::create(&journal, "a" + name));
        node->scheduleUpdate(0);
        node->schedule("t", [this, name](float) { journal.push_back("t" + name); }, {0});
    }

    std::vector<std::string> journal;
};

TEST_F(TeardownOrderTest, NodesLeftAfterATeardownKeepTheirTurnAndARestartedOneGoesLast) {
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 12; ++i) nodes.emplace_back(busyNode(std::to_string(i)));
    stepFrames(1);
    // Nodes 1 to 9 are torn down outside a pass (more than half the lists become gaps), with
    // cleanup, then node 4 starts again.
    for (int i = 1; i <= 9; ++i) nodes[i]->removeFromParent(true);
    scene->addChild(nodes[4].get());
    start(nodes[4].get(), "4");
    EXPECT_EQ(frame(),
              (std::vector<std::string>{"a0", "a10", "a11", "a4", "0.update", "10.update",
                                        "11.update", "4.update", "t0", "t10", "t11", "t4"}));
    // And inside a pass: node 10's timer tears down node 0 and node 11 before they run again.
    nodes[10]->schedule("t",
                        [&](float) {
                            journal.push_back("t10");
                            nodes[0]->removeFromParent(true);
                            nodes[11]->removeFromParent(true);
                        },
                        {0});
    frame();
    EXPECT_EQ(frame(),
              (std::vector<std::string>{"a10", "a4", "10.update", "4.update", "t10", "t4"}));
    EXPECT_EQ(nodes[10]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(nodes[0]->isScheduled("t"));
}

TEST_F(TeardownOrderTest, TornDownNodesAreLetGoAtOnceOutsideAPass) {
    std::vector<RefPtr<Node>> held;
    for (int i = 0; i < 8; ++i) held.emplace_back(busyNode(std::to_string(i)));
    stepFrames(1);
    for (auto& node : held) {
        const int before = node->referenceCount();
        node->removeFromParent(true);
        // The parent's hold and the running action's are gone; only this test holds it.
        EXPECT_EQ(node->referenceCount(), 1) << "held " << before << " times before";
    }
    journal.clear();
    stepFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TeardownOrderTest, AnUpdateThatTearsDownItsOwnNodeFinishesWithItsCapturesIntact) {
    RefPtr<Node> node(Node::create());
    scene->addChild(node.get());
    const std::string words = "a capture long enough to live on the heap, not inside the call";
    std::string seen;
    director().getScheduler().scheduleUpdate(
        node.get(), 0,
        [&, words, self = node.get()](float) {
            self->removeFromParent(true);
            director().getScheduler().scheduleUpdate(
                self, 0, [](float) {}, false);
            director().getScheduler().unscheduleUpdate(self);
            seen = words;
        },
        false);
    stepFrames(2);
    EXPECT_EQ(seen, words);
}

}  // namespace
}  // namespace engine
