/*
 * Actions of zero duration that do all their work in update and ignore the progress passed in.
 * Showing and hiding are each other's reverse. The callback forms all end as one stored function
 * taking a node and a data pointer, so update has a single way to call.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    getTarget()->setVisible(true);
}

FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    getTarget()->setVisible(false);
}

FiniteTimeAction* Hide::reverse() const {
    return Show::create();
}

CallFunc* CallFunc::create(std::function<void()> function) {
    // An empty function is passed on as empty; wrapped in the lambda it would pass the check in
    // update and throw when called.
    if (!function) return create(std::function<void(Node*, void*)>{}, nullptr);
    return create([function = std::move(function)](Node*, void*) { function(); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*)> function) {
    if (!function) return create(std::function<void(Node*, void*)>{}, nullptr);
    return create([function = std::move(function)](Node* node, void*) { function(node); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*, void*)> function, void* data) {
    return autoreleased(new CallFunc(std::move(function), data));
}

void CallFunc::update(float) {
    if (function_) function_(getTarget(), data_);
}

CallFunc* CallFunc::reverse() const {
    // The new action shares the same data pointer, which this class neither owns nor frees.
    return create(function_, data_);
}

}  // namespace engine
