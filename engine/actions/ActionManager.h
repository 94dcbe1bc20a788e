#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. A running action and its target are retained
// until the action is done or stopped, or until the target is out of the tree with nothing but
// its actions holding it (it can never run again, so it is let go). Actions added during a pass
// first step in the next pass; stopping actions (their own included, from a callback) takes effect
// at once, and the objects are let go after the pass.
//
// Targets step in the order they first got an action. Stopping touches only the target concerned:
// a target left without actions leaves a hole in the list, closed once a frame, so tearing down a
// screen of many animated nodes costs time in proportion to their number.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; a paused target's action waits for resume.
    void addAction(Action* action, Node* target, bool paused);
    // Steps the actions of every unpaused target by `dt` seconds.
    void update(float dt);

    // Stops `action` wherever it runs; harmless when it is not running.
    void removeAction(Action* action);
    // Stops the first running action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    // Stops every action of `target`.
    void removeAllActionsFromTarget(Node* target);
    // Stops every action of every target.
    void removeAllActions();
    // The first running action of `target` with `tag`, or nullptr.
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    // Number of actions of `target` still running.
    [[nodiscard]] std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    // Stops the clock of `target`'s actions until `resumeTarget`.
    void pauseTarget(Node* target);
    // Lets `target`'s actions run again.
    void resumeTarget(Node* target);

private:
    struct Element {
        RefPtr<Node> target;
        bool paused = false;
        // Whether the element waits in `stale_` for the sweep.
        bool stale = false;
        // Its place in `elements_`.
        std::size_t slot = 0;
        std::vector<RefPtr<Action>> actions;
    };

    [[nodiscard]] Element* find(const Node* target) const;
    void stopAction(Element& element, Action* action);
    // Stops every action of `element`; the sweep lets them and the target go.
    void abandon(Element& element);
    void markStale(Element& element);
    // Lets go of the stopped actions of the stale elements, and of the elements left empty.
    void sweep();
    // Closes the holes that emptied elements left in `elements_`.
    void closeHoles();

    // In the order the targets first got an action; null where an element was let go.
    std::vector<std::unique_ptr<Element>> elements_;
    std::size_t holes_ = 0;
    std::unordered_map<const Node*, Element*> byTarget_;
    // Elements with stopped actions, waiting for the sweep.
    std::vector<Element*> stale_;
    // The stale elements a sweep works through (kept, so that sweeps do not allocate).
    std::vector<Element*> sweepList_;
    // Objects let go by a sweep, released once the lists are consistent again.
    std::vector<RefPtr<Action>> graveyard_;
    std::vector<std::unique_ptr<Element>> emptyElements_;
    bool updating_ = false;
    bool sweeping_ = false;
};

}  // namespace engine
