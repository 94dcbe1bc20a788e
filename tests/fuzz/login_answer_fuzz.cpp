// Feeds arbitrary bytes to the server sync as a login answer: it must never crash or hang,
// however deep or strange the JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "storage/HttpHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setSink({});
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    const auto answer = HttpHandler::parseLoginAnswer(response);
    HttpHandler::gi()->onLoginGameHttpRequestCompleted(HttpHandler::gi(), &response,
                                                       answer ? &*answer : nullptr);
    engine::Log::clear();
    return 0;
}
