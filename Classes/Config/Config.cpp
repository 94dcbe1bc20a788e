/*
 * Builds the shared settings object on first use; a counter asserts that no second one is made.
 */
#include "Config/Config.h"

#include "engine/core/Log.h"

namespace {
int instances = 0;
}

Config::Config() {
    ENGINE_ASSERT(instances == 0, "Attempted to allocate a second instance of a singleton.");
    ++instances;
}

Config* Config::sharedConfig() {
    static Config* config = new Config();
    return config;
}
