#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// A node type (`Base` is Node, Scene or a subclass) that writes its life-cycle calls and
// updates into a shared journal as "<name>.<event>".
template <typename Base>
class Journaled : public Base {
public:
    static Journaled* create(std::vector<std::string>* journal, std::string name) {
        auto* node = autoreleased(new Journaled());
        node->journal_ = journal;
        node->name_ = std::move(name);
        return node;
    }
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    void update(float) override { note("update"); }

private:
    void note(const std::string& event) { journal_->push_back(name_ + "." + event); }

    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

}  // namespace engine
