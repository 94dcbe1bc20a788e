/*
 * Keeps one element per target, holding the target and its actions, and steps them in order each
 * frame. Stopping an action only clears its target and marks the element stale; a later sweep
 * drops the stopped actions and any element left empty. While a pass runs, sweeping waits for its
 * end, so the lists being walked never shrink under it. Emptied elements leave null slots, which
 * are closed before a pass or once they outnumber the rest.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() {
    elements_.reserve(256);
}

ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

// `paused` counts only when the target gets its first element; an existing element keeps the state
// it has.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        Log::write("action: an action runs on one node at a time; ignored");
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        created->slot = elements_.size();
        element = created.get();
        elements_.push_back(std::move(created));
        byTarget_.emplace(target, element);
    }
    // A stopped action waiting for the sweep may be started again; it keeps its one slot.
    auto& actions = element->actions;
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) {
        actions.emplace_back(action);
    }
    // Started last, when the element already retains the action and can be found by its target.
    action->startWithTarget(target);
}

void ActionManager::update(float dt) {
    // The loop below dereferences every slot, so no null may remain; none can appear during the
    // pass, as sweeping is held back.
    closeHoles();
    updating_ = true;
    // The counts are fixed up front, so actions added by callbacks wait for the next pass. Access
    // is by index because such additions may reallocate the vectors; the elements themselves stay
    // put behind their pointers.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element& element = *elements_[e];
        if (element.paused) {
            // Out of the tree and held by nothing but its actions, the target can never run
            // again: let it go instead of keeping it forever.
            if (element.target->referenceCount() == 1) abandon(element);
            continue;
        }
        const std::size_t actionCount = element.actions.size();
        for (std::size_t i = 0; i < actionCount && !element.paused; ++i) {
            Action* action = element.actions[i].get();
            if (action->getTarget() != element.target.get()) continue;
            action->step(dt);
            // The step may already have stopped the action through a callback, so the target is
            // tested again before stopping it.
            if (action->getTarget() && action->isDone()) stopAction(element, action);
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::stopAction(Element& element, Action* action) {
    action->stop();
    markStale(element);
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    if (Element* element = find(action->getTarget())) stopAction(*element, action);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeAction(getActionByTag(tag, target));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    abandon(*element);
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_) {
        if (element) abandon(*element);
    }
    if (!updating_) sweep();
}

void ActionManager::abandon(Element& element) {
    for (auto& action : element.actions) {
        if (action->getTarget() == element.target.get()) action->stop();
    }
    markStale(element);
}

void ActionManager::markStale(Element& element) {
    // The flag keeps an element in the list once. A second entry would dangle after the sweep
    // destroyed the element.
    if (element.stale) return;
    element.stale = true;
    stale_.push_back(&element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& action : element->actions) {
        // Stopped actions can still sit in the list until the sweep; their cleared target rules
        // them out here.
        if (action->getTarget() == target && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    return std::count_if(element->actions.begin(), element->actions.end(),
                         [&](const RefPtr<Action>& a) { return a->getTarget() == target; });
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::sweep() {
    // Letting go of actions and nodes can run destructors that stop more actions; those only
    // mark their elements, and the loop below picks them up.
    if (sweeping_) return;
    sweeping_ = true;
    while (!stale_.empty()) {
        // The swap leaves `stale_` free to take elements marked by destructors while this batch is
        // worked through.
        std::swap(stale_, sweepList_);
        for (Element* element : sweepList_) {
            element->stale = false;
            Node* target = element->target.get();
            auto& actions = element->actions;
            std::size_t kept = 0;
            // Running actions move to the front in their old order. With A and C running and B
            // stopped, A and C end up in slots 0 and 1, B goes to the graveyard, and the list
            // shrinks to two.
            for (auto& action : actions) {
                if (action->getTarget() == target) {
                    actions[kept++] = std::move(action);
                } else {
                    graveyard_.push_back(std::move(action));
                }
            }
            actions.resize(kept);
            if (!actions.empty()) continue;
            byTarget_.erase(target);
            emptyElements_.push_back(std::move(elements_[element->slot]));
            ++holes_;
        }
        sweepList_.clear();
        // Destructors run only from here on, when the map and the slots no longer refer to what is
        // being released.
        graveyard_.clear();
        emptyElements_.clear();
    }
    sweeping_ = false;
    // Outside a pass, holes are closed once they are the greater part, so that a teardown of
    // many targets closes them a few times rather than once per target.
    if (!updating_ && holes_ * 2 > elements_.size()) closeHoles();
}

void ActionManager::closeHoles() {
    if (holes_ == 0) return;
    std::erase(elements_, nullptr);
    // The sweep finds an element's place through `slot`, so each one must be renumbered after the
    // shift.
    for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->slot = i;
    holes_ = 0;
}

}  // namespace engine
