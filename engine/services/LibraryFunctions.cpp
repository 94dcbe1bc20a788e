/*
 * Wraps the dynamic loader's calls for opening libraries and finding symbols.
 */
#include "engine/services/LibraryFunctions.h"

#include <dlfcn.h>

namespace engine {

void* openLibraryForProcess(const char* file, std::string& error) {
    // RTLD_NOW reports unresolved functions here, not at their first call.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : std::string(file) + " cannot be loaded";
    }
    return library;
}

void* findLibrarySymbol(void* library, const char* name) {
    return dlsym(library, name);
}

}  // namespace engine
