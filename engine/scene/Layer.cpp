/*
 * Keeps a layer's entries in the director's touch and key dispatchers in step with its settings
 * and its running state. The enabling setters store their flag and go to a dispatcher only while
 * the layer runs; onEnter later registers for the flags that are on, and onExit withdraws touch
 * and keys alike. Mode, priority and swallowing are handed over at registration, so a change to
 * one of them goes through changeRegistration.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    setTouchEnabled(false);
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    changeRegistration(touchMode_, mode);
}

void Layer::setTouchPriority(int priority) {
    changeRegistration(touchPriority_, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    changeRegistration(swallowsTouches_, swallows);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeyDispatcher& keys = Director::getInstance().getKeyDispatcher();
    if (enabled) {
        keys.addHandler(this);
    } else {
        keys.removeHandler(this);
    }
}

bool Layer::onTouchBegan(Touch* /*touch*/) {
    return false;
}

void Layer::onEnter() {
    Node::onEnter();
    // Node::onEnter has already entered the children by now, so child layers register before this
    // one.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) Director::getInstance().getKeyDispatcher().addHandler(this);
}

void Layer::onExit() {
    unregisterTouch();
    Director::getInstance().getKeyDispatcher().removeHandler(this);
    Node::onExit();
}

void Layer::registerTouch() {
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    if (touchMode_ == TouchMode::Targeted) {
        touches.addTargetedHandler(this, touchPriority_, swallowsTouches_);
    } else {
        touches.addStandardHandler(this, touchPriority_);
    }
}

void Layer::unregisterTouch() {
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    // Removes both kinds without asking touchMode_, so the result does not depend on which mode
    // was set at registration.
    touches.removeTargetedHandler(this);
    touches.removeStandardHandler(this);
}

// An equal value returns early and leaves the entry alone. Changing the priority of a running,
// touch-enabled layer from 0 to 5 withdraws the entry, stores 5 and registers again with it; on a
// stopped layer the 5 waits for onEnter.
template <typename Setting>
void Layer::changeRegistration(Setting& setting, Setting value) {
    if (setting == value) return;
    unregisterTouch();
    setting = value;
    if (touchEnabled_ && isRunning()) registerTouch();
}

}  // namespace engine
