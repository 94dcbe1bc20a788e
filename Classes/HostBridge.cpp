#include "HostBridge.h"

#include "engine/core/Log.h"

namespace {

// Stands in until a host installs its bridge: headless runs without a host behave like a host
// that offers none of the methods.
class AbsentHost : public HostBridge {
protected:
    bool hasMethod(const std::string&, const std::string&) override { return false; }
    void invoke(const HostCall&) override {}
};

std::unique_ptr<HostBridge>& installed() {
    static auto* bridge = new std::unique_ptr<HostBridge>(std::make_unique<AbsentHost>());
    return *bridge;
}

}  // namespace

HostBridge* HostBridge::getInstance() {
    return installed().get();
}

void HostBridge::install(std::unique_ptr<HostBridge> bridge) {
    installed() = bridge ? std::move(bridge) : std::make_unique<AbsentHost>();
}

void HostBridge::showTipDialog(const std::string& text, const std::string& detail) {
    // The signature has to match the arguments: two strings in, nothing returned.
    call({"showTipDialog", "(Ljava/lang/String;Ljava/lang/String;)V", {text, detail}, {}});
}

void HostBridge::SumbitRankScore(int score) {
    call({"SumbitRankScore", "(I)V", {}, {score}});
}

void HostBridge::MMEntrance() {
    call({"MMEntrance", "()V", {}, {}});
}

void HostBridge::callSinaWeibo(const std::string& text) {
    call({"callSinaWeibo", "(Ljava/lang/String;)V", {text}, {}});
}

void HostBridge::callQQWeibo(const std::string& text) {
    call({"callQQWeibo", "(Ljava/lang/String;)V", {text}, {}});
}

void HostBridge::call(HostCall call) {
    if (!hasMethod(call.method, call.signature)) {
        engine::Log::write("the showMessage method is not exits");
        return;
    }
    engine::Log::write("the showMessage method is exits");
    invoke(call);
}
