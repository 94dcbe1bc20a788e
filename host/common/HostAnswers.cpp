/*
 * Names the questions a host may ask and answers them from a queue that prepare() fills and
 * confirm() empties. A request is matched by name, so an answer waiting for another question is
 * passed over and stays queued.
 */
#include "HostAnswers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace host {

bool isHostRequest(const std::string& name) {
    return name == kExitRequest || name == kWeiboRequest;
}

std::string hostRequestNames() {
    return std::string(kExitRequest) + " or " + kWeiboRequest;
}

void ScriptedAnswers::prepare(const std::string& request, bool accept) {
    prepared_.emplace_back(request, accept);
}

bool ScriptedAnswers::confirm(const std::string& request, const std::string&, const std::string&,
                              const std::string&, const std::string&) {
    auto answer = std::find_if(prepared_.begin(), prepared_.end(),
                               [&](const auto& prepared) { return prepared.first == request; });
    if (answer == prepared_.end()) {
        engine::Log::write("host question '%s' has no scripted answer: answering no",
                           request.c_str());
        return false;
    }
    bool accept = answer->second;
    // An answer serves one question: after "exit" yes and "exit" no are prepared, the first ask
    // gets yes, the second no, a third the logged no.
    prepared_.erase(answer);
    engine::Log::write("host question '%s' answered %s by the script", request.c_str(),
                       accept ? "yes" : "no");
    return accept;
}

}  // namespace host
