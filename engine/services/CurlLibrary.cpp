#include "engine/services/CurlLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <string>
#include <type_traits>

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

// The functions of libcurl the transfers call, with the types of its headers.
struct CurlLibrary::EntryPoints {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // Looks every function up in `library`; the name of the first one missing, or null.
    const char* bind(void* library) {
        const char* missing = nullptr;
        auto find = [&](auto& entry, const char* name) {
            entry =
                reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
            if (!entry && !missing) missing = name;
        };
        find(globalInit, "curl_global_init");
        find(easyInit, "curl_easy_init");
        find(easyCleanup, "curl_easy_cleanup");
        find(easySetopt, "curl_easy_setopt");
        find(easyPerform, "curl_easy_perform");
        find(easyGetinfo, "curl_easy_getinfo");
        find(easyStrerror, "curl_easy_strerror");
        find(slistAppend, "curl_slist_append");
        find(slistFreeAll, "curl_slist_free_all");
        return missing;
    }
};

const CurlLibrary& CurlLibrary::shared() {
    // Never destroyed: the worker may still be in a transfer while the process ends.
    static const CurlLibrary* library = new CurlLibrary(kSystemLibrary);
    return *library;
}

CurlLibrary::CurlLibrary(const char* file) {
    // Never closed: libcurl's TLS back end leaves handlers behind that must outlive it.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loadError_ = std::string("libcurl cannot be loaded: ") + (why ? why : file);
        return;
    }
    auto api = std::make_unique<EntryPoints>();
    if (const char* missing = api->bind(library)) {
        loadError_ = std::string("libcurl cannot be used: ") + file + " has no " + missing;
        return;
    }
    if (api->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loadError_ = std::string("libcurl cannot be used: ") + file + " did not start";
        return;
    }
    api_ = std::move(api);
}

CurlLibrary::~CurlLibrary() = default;

HttpResponse CurlLibrary::perform(const HttpRequest& request,
                                  std::chrono::milliseconds timeout) const {
    HttpResponse response;
    response.tag = request.tag;
    if (!api_) {
        response.error = loadError_;
        return response;
    }
    const EntryPoints& curl = *api_;
    CURL* handle = curl.easyInit();
    if (!handle) {
        response.error = "cannot create a transfer";
        return response;
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers) {
        if (curl_slist* grown = curl.slistAppend(headers, line.c_str())) headers = grown;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl.easySetopt(handle, CURLOPT_URL, request.url.c_str());
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl.easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl.easySetopt(handle, CURLOPT_HTTPHEADER, headers);
    BodySink sink{&response.body};
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &sink);
    // An answer that announces its size is refused before any of it is read.
    curl.easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    if (request.method == HttpRequest::Method::Post) {
        curl.easySetopt(handle, CURLOPT_POST, 1L);
        curl.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                        static_cast<curl_off_t>(request.body.size()));
        curl.easySetopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
    const CURLcode result = curl.easyPerform(handle);
    curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    curl.easyCleanup(handle);
    curl.slistFreeAll(headers);
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl.easyStrerror(result);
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
