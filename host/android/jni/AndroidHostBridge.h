#pragma once

#include "HostBridge.h"

namespace android {

// The Android host: each call looks its static method up on the host class by name and
// signature and calls it with new Java strings; nothing is cached between calls.
class AndroidHostBridge : public HostBridge {
public:
    // The host class, in the form the lookup takes.
    static constexpr const char* kHostClass = "com/lumivane/lumivane";

protected:
    bool hasMethod(const std::string& method, const std::string& signature) override;
    void invoke(const HostCall& call) override;
};

}  // namespace android
