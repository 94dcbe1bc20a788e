#pragma once

#include <mutex>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

// Opens the shared library `file` for the life of the process (it is never closed: threads of
// its own may still run while the process ends); null, with `error` saying why, when it cannot.
void* openLibraryForProcess(const char* file, std::string& error);
// The address of `name` in `library`; null when it has none.
void* findLibrarySymbol(void* library, const char* name);

// The pieces of a table of a library's functions, from the list of their names (an X macro):
// a field with the type of the function's declaration, a call of `each` with the field and its
// name, and the linked function's address.
#define LUMIVANE_LIBRARY_FIELD(name) decltype(&::name) name = nullptr;
#define LUMIVANE_LIBRARY_EACH(name) each(name, #name);
#define LUMIVANE_LIBRARY_LINKED(name) &::name,

// A C library the engine reaches through a table of its functions (`Functions`, whose
// `forEach(each)` calls `each` with every field and its function's name), so that a build with
// shared libraries opens it when it is first needed rather than loading it, and the libraries
// it needs, before the program's first frame; a build with static libraries (the browser's)
// links it.
template <class Functions>
class FunctionLibrary {
public:
    // This build's library: the system's, opened on the first call (from any thread; a call
    // made while another thread opens it waits for it) and kept for the process, or the linked
    // one. Defined for each library.
    [[nodiscard]] static const FunctionLibrary& shared();

    // Opens the shared library `file` and looks up every function; `loadError` says why when
    // either fails. The library stays loaded for the life of the process.
    explicit FunctionLibrary(const char* file) {
        void* library = openLibraryForProcess(file, loadError_);
        if (!library) return;
        Functions found;
        const char* missing = nullptr;
        found.forEach([&](auto& field, const char* name) {
            field = reinterpret_cast<std::remove_reference_t<decltype(field)>>(
                findLibrarySymbol(library, name));
            if (!field && !missing) missing = name;
        });
        if (missing) {
            loadError_ = std::string(file) + " has no " + missing;
        } else {
            functions_ = found;
        }
    }
    // The functions of a linked library.
    explicit FunctionLibrary(const Functions& linked) : functions_(linked) {}

    // Why the library cannot be used; empty when it can.
    [[nodiscard]] const std::string& loadError() const { return loadError_; }
    // Its functions; every one is set when `loadError` is empty.
    [[nodiscard]] const Functions& functions() const { return functions_; }
    // Its functions, or null when it cannot be used; the first such call logs
    // "<what>: <loadError>", once for the process whichever thread asks.
    [[nodiscard]] const Functions* usable(const char* what) const {
        if (loadError_.empty()) return &functions_;
        std::call_once(reported_, [&] { Log::write("%s: %s", what, loadError_.c_str()); });
        return nullptr;
    }

private:
    std::string loadError_;
    Functions functions_;
    mutable std::once_flag reported_;
};

}  // namespace engine
