/*
 * Pins down the scene graph's rules: child order, transforms and their inverses, enter and exit
 * calls, removal with and without cleanup, drawing order with opacity, and ownership. Tests that
 * need time or a running tree use the fixture's scene and stepFrames(); the others query detached
 * nodes directly. Probe and Drawer nodes write into a journal local to the test, and comparing the
 * whole journal checks the order and the absence of extra calls at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "NodeJournal.h"
#include "engine/actions/Actions.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using Probe = Journaled<Node>;

// Writes "<name>.draw@<opacity>" into a shared journal when drawn.
class Drawer : public Node {
public:
    static Drawer* create(std::vector<std::string>* journal, std::string name) {
        auto* drawer = autoreleased(new Drawer());
        drawer->journal_ = journal;
        drawer->name_ = std::move(name);
        return drawer;
    }
    // The opacity is the one visit() has worked out from the ancestors, not the node's own
    // setting.
    void draw(RenderQueue&, const AffineTransform&, uint8_t opacity) override {
        journal_->push_back(name_ + ".draw@" + std::to_string(opacity));
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using NodeTest = DirectorFixture;

TEST_F(NodeTest, DefaultsOfNodeAndScene) {
    Node* node = Node::create();
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getTag(), Node::kNoTag);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    // A scene is as large as the window and positioned by its bottom-left corner.
    EXPECT_EQ(scene->getContentSize(), Size(800, 480));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    // With the anchor point ignored, the scene's origin maps straight to its position, whatever
    // anchor it has.
    expectNear(scene->convertToWorldSpace({0, 0}), {0, 0});
    scene->setPosition(10, 20);
    expectNear(scene->convertToWorldSpace({0, 0}), {10, 20});
}

TEST_F(NodeTest, EqualZOrdersKeepInsertionOrderAndReorderMovesToFront) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // The arguments are child, z-order and tag: tags 1 and 3 share z 1, tag 2 lies below them at z
    // 0.
    parent->addChild(a, 1, 1);
    parent->addChild(b, 0, 2);
    parent->addChild(c, 1, 3);
    auto tags = [&] {
        std::vector<int> result;
        for (const auto& child : parent->getChildren()) result.push_back(child->getTag());
        return result;
    };
    EXPECT_EQ(tags(), (std::vector<int>{2, 1, 3}));
    // The z-order stays 1, yet the node counts as newly added and moves behind its equal, tag 3,
    // in the list.
    parent->reorderChild(a, 1);
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 1}));
    b->setLocalZOrder(5);
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(parent->getChildByTag(3), c);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
}

TEST_F(NodeTest, TransformPlacesAnchorScalesAndTurnsClockwise) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // The anchor is the centre of the 100 x 50 box, so local (50, 25) lands on the position and
    // the origin lies 50 left of it and 25 below.
    expectNear(node->convertToWorldSpace({50, 25}), {200, 100});
    expectNear(node->convertToWorldSpace({0, 0}), {150, 75});
    node->setScale(2);
    // Scaling works around the anchor: the origin's offset doubles to (100, 50), which gives 200 -
    // 100 and 100 - 50.
    expectNear(node->convertToWorldSpace({0, 0}), {100, 50});
    node->setScale(1);
    node->setRotation(90);
    // Clockwise with y up: the right edge points down.
    expectNear(node->convertToWorldSpace({100, 25}), {200, 50});
    expectNear(node->convertToNodeSpace({200, 50}), {100, 25});
    // The AR form measures from the anchor: (100, 25) less (50, 25) is (50, 0).
    expectNear(node->convertToNodeSpaceAR({200, 50}), {50, 0});
    // The box is the upright one around the turned node, so a quarter turn swaps width and height.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

TEST_F(NodeTest, WorldConversionFollowsAncestors) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->setPosition(100, 100);
    parent->setScaleX(2);
    parent->addChild(child);
    child->setPosition(10, 10);
    // The child's (1, 0) is (11, 10) in its parent; doubled in x and moved by (100, 100) it
    // becomes (122, 110).
    expectNear(child->convertToWorldSpace({1, 0}), {122, 110});
    expectNear(child->convertToNodeSpace({122, 110}), {1, 0});
    // The cached transform follows later changes.
    parent->setPosition(0, 0);
    expectNear(child->convertToWorldSpace({0, 0}), {20, 10});
}

TEST_F(NodeTest, EnterAndExitReachTheSubtreeInOrder) {
    std::vector<std::string> journal;
    Probe* parent = Probe::create(&journal, "p");
    parent->addChild(Probe::create(&journal, "c"));
    scene->addChild(parent);
    // A probe notes the event before its base passes it on, so the parent's line comes first. The
    // second round starts once the whole subtree has entered.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered"}));
    EXPECT_TRUE(parent->isRunning());
    journal.clear();
    // Without an argument the removal cleans up too. Afterwards only the autorelease pool holds
    // the node, so it may be asked for its state as long as no frame is stepped.
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, RemovingTwiceAndRemovingByMissingTagAreHarmless) {
    Node* child = Node::create();
    scene->addChild(child, 0, 7);
    // The extra reference keeps the child usable after the scene has dropped its own.
    child->retain();
    child->removeFromParent();
    child->removeFromParent();
    scene->removeChild(child);
    scene->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    child->release();
}

TEST_F(NodeTest, AddingANodeWithAParentIsRefused) {
    Node* child = Node::create();
    scene->addChild(child);
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), scene);
    EXPECT_TRUE(Log::contains("already has a parent"));
}

TEST_F(NodeTest, CleanupStopsActionsAndTimersButPlainRemovalKeepsThem) {
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    for (Node* node : {kept, cleaned}) {
        scene->addChild(node);
        node->runAction(MoveBy::create(1, {60, 0}));
        node->schedule("tick", [](float) {});
    }
    // The node must outlive both its removal and the frames stepped without a parent, in which the
    // pool lets go of it.
    kept->retain();
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    // Detached without cleanup, the action waits and goes on once back in the scene.
    stepFrames(30);
    EXPECT_EQ(kept->getPosition(), Vec2(0, 0));
    scene->addChild(kept);
    stepFrames(30);
    // Thirty frames are half of the one-second move by 60, hence 30; the frames spent detached did
    // not count.
    EXPECT_NEAR(kept->getPositionX(), 30, 1e-3f);
    kept->release();
}

TEST_F(NodeTest, ActionOnANodeThatLeftTheTreeIsHarmless) {
    Node* node = Node::create();
    scene->addChild(node);
    node->retain();
    node->removeFromParent();
    node->runAction(MoveTo::create(0.1f, {5, 5}));
    // Ten frames outlast the 0.1 s move, so an action that ran would have reached (5, 5).
    stepFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    node->stopAllActions();
    node->release();
    // The node is gone by now; one more frame shows that nothing still steps an action on it.
    stepFrames(1);
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstThenSelfThenTheRestWithCascadedOpacity) {
    std::vector<std::string> journal;
    Drawer* parent = Drawer::create(&journal, "p");
    parent->setOpacity(128);
    Drawer* front = Drawer::create(&journal, "front");
    front->setOpacity(128);
    parent->addChild(front, 1);
    parent->addChild(Drawer::create(&journal, "back"), -1);
    Drawer* hidden = Drawer::create(&journal, "hidden");
    hidden->setVisible(false);
    hidden->addChild(Drawer::create(&journal, "under-hidden"));
    parent->addChild(hidden, 2);
    RenderQueue queue;
    parent->visit(queue, AffineTransform::identity(), 255);
    // The front child's 64 is 128 * 128 / 255 cut to a whole number. An invisible node takes its
    // subtree with it, so neither "hidden" nor "under-hidden" writes a line.
    EXPECT_EQ(journal, (std::vector<std::string>{"back.draw@128", "p.draw@128", "front.draw@64"}));
}

TEST_F(NodeTest, AVeilThatDoesNotCascadeLeavesItsChildrenTheirOwnOpacity) {
    std::vector<std::string> journal;
    Drawer* root = Drawer::create(&journal, "root");
    root->setOpacity(200);
    Drawer* veil = Drawer::create(&journal, "veil");
    veil->setOpacity(125);
    veil->setCascadeOpacityEnabled(false);
    root->addChild(veil);
    Drawer* card = Drawer::create(&journal, "card");
    veil->addChild(card);
    card->addChild(Drawer::create(&journal, "text"));
    RenderQueue queue;
    root->visit(queue, AffineTransform::identity(), 255);
    // The veil draws at 200 * 125 / 255 = 98 but hands on the 200 it was given, so the card and
    // the text below it are not dimmed.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.draw@200", "veil.draw@98", "card.draw@200",
                                                 "text.draw@200"}));
}

TEST_F(NodeTest, ParentKeepsChildrenAlive) {
    Node* child = Node::create();
    scene->addChild(child);
    stepFrames(2);  // the pool has let go; the parent's reference remains
    EXPECT_EQ(child->referenceCount(), 1u);
    EXPECT_EQ(child->getParent(), scene);
}

}  // namespace
}  // namespace engine
