#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/services/HttpClient.h"
#include "engine/services/LibraryFunctions.h"

namespace engine {

// libcurl, opened as a shared library when the first transfer starts rather than linked: the
// sync is off unless asked for, and a program linked against libcurl loads it and everything it
// needs (TLS, compression, name lookup) at every start.
class CurlLibrary {
public:
    // The system's libcurl, opened on the first call (from any thread) and kept for the process.
    [[nodiscard]] static const CurlLibrary& shared();
    // Opens `file` and looks up the entry points the transfers use; `perform` fails when either
    // goes wrong. The library stays loaded for the life of the process even after this object.
    explicit CurlLibrary(const char* file);
    ~CurlLibrary();

    // Why the library cannot be used; empty when it can.
    [[nodiscard]] const std::string& loadError() const { return loadError_; }
    // Runs `request` to its end on the calling thread; a failed response when the library could
    // not be loaded.
    [[nodiscard]] HttpResponse perform(const HttpRequest& request,
                                       std::chrono::milliseconds timeout) const;

private:
    // libcurl's functions; defined beside the transfers, which alone see libcurl's header.
    struct Functions;
    std::string loadError_;
    // Set once the library is opened and started.
    std::unique_ptr<const FunctionLibrary<Functions>> library_;
};

}  // namespace engine
