#include "engine/services/CurlLibrary.h"

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/services/HttpTransfer.h"

namespace engine {
namespace {

// libcurl's ABI has kept this name since 2006.
constexpr const char* kSystemLibrary = "libcurl.so.4";

// The body received so far, and whether the answer went past the limit.
struct BodySink {
    std::string* body;
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* sink) {
    auto* into = static_cast<BodySink*>(sink);
    const size_t bytes = size * count;
    if (bytes > HttpClient::kMaxBodyBytes - into->body->size()) {
        into->tooLarge = true;
        return 0;  // any other count than the one given aborts the transfer
    }
    into->body->append(data, bytes);
    return bytes;
}

}  // namespace

// Every libcurl function the transfers call.
// clang-format off
#define LUMIVANE_CURL_FUNCTIONS(X) \
    X(curl_global_init)            \
    X(curl_easy_init)              \
    X(curl_easy_cleanup)           \
    X(curl_easy_setopt)            \
    X(curl_easy_perform)           \
    X(curl_easy_getinfo)           \
    X(curl_easy_strerror)          \
    X(curl_slist_append)           \
    X(curl_slist_free_all)
// clang-format on

// libcurl's functions, each under its own name, with the types of its header.
struct CurlLibrary::Functions {
    LUMIVANE_CURL_FUNCTIONS(LUMIVANE_LIBRARY_FIELD)
    template <class Each>
    void forEach(Each each) {
        LUMIVANE_CURL_FUNCTIONS(LUMIVANE_LIBRARY_EACH)
    }
};

const CurlLibrary& CurlLibrary::shared() {
    // Never destroyed: the worker may still be in a transfer while the process ends.
    static const CurlLibrary* library = new CurlLibrary(kSystemLibrary);
    return *library;
}

CurlLibrary::CurlLibrary(const char* file) {
    // Never closed: libcurl's TLS back end leaves handlers behind that must outlive it.
    auto library = std::make_unique<const FunctionLibrary<Functions>>(file);
    if (!library->loadError().empty()) {
        loadError_ = "libcurl cannot be used: " + library->loadError();
        return;
    }
    if (library->functions().curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loadError_ = std::string("libcurl cannot be used: ") + file + " did not start";
        return;
    }
    library_ = std::move(library);
}

CurlLibrary::~CurlLibrary() = default;

HttpResponse CurlLibrary::perform(const HttpRequest& request,
                                  std::chrono::milliseconds timeout) const {
    HttpResponse response;
    response.tag = request.tag;
    if (!library_) {
        response.error = loadError_;
        return response;
    }
    const Functions& curl = library_->functions();
    CURL* handle = curl.curl_easy_init();
    if (!handle) {
        response.error = "cannot create a transfer";
        return response;
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers) {
        if (curl_slist* grown = curl.curl_slist_append(headers, line.c_str())) headers = grown;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl.curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl.curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl.curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    BodySink sink{&response.body};
    curl.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // An answer that announces its size is refused before any of it is read.
    curl.curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    if (request.method == HttpRequest::Method::Post) {
        curl.curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl.curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(request.body.size()));
        curl.curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
    const CURLcode result = curl.curl_easy_perform(handle);
    curl.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    curl.curl_easy_cleanup(handle);
    curl.curl_slist_free_all(headers);
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl.curl_easy_strerror(result);
        response.body.clear();
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        response.error = "HTTP status " + std::to_string(response.statusCode);
    } else {
        response.succeeded = true;
    }
    return response;
}

HttpResponse performTransfer(const HttpRequest& request, std::chrono::milliseconds timeout) {
    return CurlLibrary::shared().perform(request, timeout);
}

}  // namespace engine
