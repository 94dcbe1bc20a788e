#include "engine/services/HttpTransfer.h"

namespace engine {

// Builds without libcurl (LUMIVANE_CURL off) make no transfers; each request fails as such.
HttpResponse performTransfer(const HttpRequest& request, std::chrono::milliseconds /*timeout*/) {
    HttpResponse response;
    response.tag = request.tag;
    response.error = "this build makes no HTTP transfers";
    return response;
}

}  // namespace engine
