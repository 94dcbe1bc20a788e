#include "storage/SaveFailureNotice.h"

#include "Config/Lang.h"
#include "engine/services/MessageBox.h"

namespace {

bool& told() {
    static bool told = false;
    return told;
}

}  // namespace

void SaveFailureNotice::saveFailed() {
    if (told()) return;
    told() = true;
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("save_fail"), "");
}

void SaveFailureNotice::saveSucceeded() {
    told() = false;
}
