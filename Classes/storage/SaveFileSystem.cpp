#include "storage/SaveFileSystem.h"

#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr const char* kName = "lumivane-save";

sqlite3_vfs* systemLayer = nullptr;

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // A log that exists is opened without the create flag, which is what makes SQLite sync
    // the folder; a missing one is created, and its folder synced, as usual.
    if ((flags & SQLITE_OPEN_WAL) != 0 && name != nullptr && access(name, F_OK) == 0) {
        flags &= ~SQLITE_OPEN_CREATE;
    }
    return systemLayer->xOpen(systemLayer, name, file, flags, outFlags);
}

}  // namespace

const char* saveFileSystemName() {
    static const char* name = [] {
        systemLayer = sqlite3_vfs_find(nullptr);
        // Every other operation is the system layer's own; they take no state from the layer.
        static sqlite3_vfs layer = *systemLayer;
        layer.zName = kName;
        layer.xOpen = openFile;
        sqlite3_vfs_register(&layer, 0);
        return kName;
    }();
    return name;
}
