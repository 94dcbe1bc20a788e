/*
 * Builds the server settings from environment variables, each with a fallback.
 */
#include "storage/ServerSettings.h"

#include <cstdlib>

namespace {

std::string environmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

ServerSettings ServerSettings::fromEnvironment() {
    return {environmentOr("LUMIVANE_SERVER_URL", "http://127.0.0.1:8080"),
            environmentOr("LUMIVANE_LOGIN_BODY", "1234"),
            environmentOr("LUMIVANE_SAVE_NAME", "guest")};
}
