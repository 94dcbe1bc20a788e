/*
 * Turns key events on at construction and answers the back key with a host dialog worded from the
 * string table.
 */
#include "ExitCCLayer.h"

#include "Config/Lang.h"
#include "HostBridge.h"

ExitCCLayer::ExitCCLayer() {
    setKeypadEnabled(true);
}

void ExitCCLayer::onBackKey() {
    const std::string& text = Lang::getInstance()->getValueByKey("exitgame");
    HostBridge::getInstance()->showTipDialog(text, "");
}
