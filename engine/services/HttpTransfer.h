#pragma once

#include <chrono>

#include "engine/services/HttpClient.h"

namespace engine {

// Runs `request` to its end on the calling thread (the HTTP client's worker), giving up after
// `timeout`; every way it can end is a response, failures included. The build picks the one
// definition: libcurl on the desktop and Android, none where the platform has no such library.
[[nodiscard]] HttpResponse performTransfer(const HttpRequest& request,
                                           std::chrono::milliseconds timeout);

}  // namespace engine
