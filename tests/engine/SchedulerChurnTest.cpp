#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "DirectorFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Counts the nodes alive, so the test can tell that nothing leaked or died early.
class CountedNode : public Node {
public:
    static CountedNode* create() { return autoreleased(new CountedNode()); }
    static int alive;

private:
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

// Random changes to the tree, timers and actions, made between frames and from inside timer
// and action callbacks, with the same seed on every run.
class Churn {
public:
    explicit Churn(Scene* scene) : scene_(scene), random_(20261223) {}

    // One random change; called between frames and from callbacks.
    void act() {
        switch (pick(9)) {
            case 0:
                addNode();
                break;
            case 1:
                if (Node* n = anyNode()) n->removeFromParent(pick(2) == 0);
                break;
            case 2:
                if (Node* n = anyNode()) n->runAction(randomAction());
                break;
            case 3:
                if (Node* n = anyNode()) n->stopAllActions();
                break;
            case 4:
                if (Node* n = anyNode()) scheduleOn(n);
                break;
            case 5:
                if (Node* n = anyNode()) n->unschedule(pick(2) ? "a" : "b");
                break;
            case 6:
                if (Node* n = anyNode()) pick(2) ? n->pause() : n->resume();
                break;
            case 7:
                if (Node* n = anyNode()) n->setLocalZOrder(pick(5) - 2);
                break;
            default:
                if (Node* n = anyNode()) n->addChild(CountedNode::create(), pick(3));
                break;
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void addNode() {
        Node* parent = pick(3) == 0 ? anyNode() : nullptr;
        (parent ? parent : scene_)->addChild(CountedNode::create(), pick(5) - 2);
    }

    // A node somewhere in the scene, or nullptr when there is none.
    Node* anyNode() {
        Node* node = scene_;
        while (node->getChildrenCount() > 0 && (node == scene_ || pick(3) != 0)) {
            node = node->getChildren()[pick(static_cast<int>(node->getChildrenCount()))].get();
        }
        return node == scene_ ? nullptr : node;
    }

    void scheduleOn(Node* node) {
        TimerSpec spec{pick(3) / 30.0f, static_cast<unsigned>(pick(4) + 1), pick(2) / 20.0f};
        node->schedule(
            pick(2) ? "a" : "b", [this](float) { act(); }, spec);
    }

    FiniteTimeAction* randomAction() {
        auto* call = CallFunc::create([this] { act(); });
        switch (pick(4)) {
            case 0:
                return Sequence::create(MoveBy::create(pick(3) / 20.0f, {5, 5}), call);
            case 1:
                return Spawn::create(FadeOut::create(0.05f), call, Blink::create(0.1f, 2));
            case 2:
                return Repeat::create(Sequence::create(DelayTime::create(0.02f), call), 3);
            default:
                return Sequence::create(call, call->reverse(), ScaleBy::create(0.03f, 2));
        }
    }

    Scene* scene_;
    std::minstd_rand random_;
};

using SchedulerChurnTest = DirectorFixture;

// Checks that every node in the tree runs and knows its parent.
void expectConsistent(const Node* node) {
    for (const auto& child : node->getChildren()) {
        EXPECT_EQ(child->getParent(), node);
        EXPECT_TRUE(child->isRunning());
        expectConsistent(child.get());
    }
}

TEST_F(SchedulerChurnTest, RandomChangesFromCallbacksKeepTheTreeSoundAndLeakNothing) {
    {
        Churn churn(scene);
        for (int frame = 0; frame < 1500; ++frame) {
            churn.act();
            churn.act();
            stepFrames(1);
            expectConsistent(scene);
        }
        EXPECT_GT(CountedNode::alive, 0);
        director().reset();
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(CountedNode::alive, 0);
}

}  // namespace
}  // namespace engine
