#include "storage/SaveFailureNotice.h"

#include "Config/Lang.h"
#include "engine/services/MessageBox.h"

namespace {

// The save the player was last told about; empty once a save has gone through.
std::string& toldAbout() {
    static std::string path;
    return path;
}

}  // namespace

void SaveFailureNotice::saveFailed(const std::string& databasePath) {
    if (toldAbout() == databasePath) return;
    toldAbout() = databasePath;
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("save_fail"), "");
}

void SaveFailureNotice::saveSucceeded() {
    toldAbout().clear();
}
