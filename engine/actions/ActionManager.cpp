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
        element = created.get();
        elements_.push_back(std::move(created));
        byTarget_.emplace(target, element);
    }
    // A stopped action waiting for the sweep may be started again; it keeps its one slot.
    auto& actions = element->actions;
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) {
        actions.emplace_back(action);
    }
    action->startWithTarget(target);
}

void ActionManager::update(float dt) {
    updating_ = true;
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
            if (action->getTarget() && action->isDone()) stopAction(action);
        }
    }
    updating_ = false;
    if (dirty_) sweep();
}

void ActionManager::stopAction(Action* action) {
    action->stop();
    dirty_ = true;
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (action && action->getTarget() && find(action->getTarget())) stopAction(action);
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
    for (auto& element : elements_) abandon(*element);
    if (!updating_) sweep();
}

void ActionManager::abandon(Element& element) {
    for (auto& action : element.actions) {
        if (action->getTarget() == element.target.get()) action->stop();
    }
    dirty_ = true;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& action : element->actions) {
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
    // mark the lists, and the loop below picks them up.
    if (sweeping_) return;
    sweeping_ = true;
    while (dirty_) {
        dirty_ = false;
        for (auto& element : elements_) {
            Node* target = element->target.get();
            auto stale = std::stable_partition(
                element->actions.begin(), element->actions.end(),
                [&](const RefPtr<Action>& a) { return a->getTarget() == target; });
            graveyard_.insert(graveyard_.end(), std::make_move_iterator(stale),
                              std::make_move_iterator(element->actions.end()));
            element->actions.erase(stale, element->actions.end());
        }
        for (auto& element : elements_) {
            if (!element->actions.empty()) continue;
            byTarget_.erase(element->target.get());
            emptyElements_.push_back(std::move(element));
        }
        std::erase(elements_, nullptr);
        graveyard_.clear();
        emptyElements_.clear();
    }
    sweeping_ = false;
}

}  // namespace engine
