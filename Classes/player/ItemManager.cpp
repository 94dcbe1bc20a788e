/*
 * Keeps the coin and tool counts in one shared object, which starts with fixed offline counts and
 * is then changed by rewards, purchases and a parsed save text.
 */
#include "player/ItemManager.h"

#include "Config/Lang.h"
#include "engine/services/MessageBox.h"
#include "storage/HttpHandler.h"
#include "storage/JsonText.h"

ItemManager* ItemManager::getInstance() {
    static ItemManager* instance = new ItemManager();
    return instance;
}

ItemManager::ItemManager() {
    // With the server sync on, the load and the login answer fill these instead.
    if (HttpHandler::gi()->isOnline()) return;
    eyeItem_ = 5;
    cleanItem_ = 2;
    timeItem_ = 4;
    bombItem_ = 3;
    reviveItem_ = 5;
    coin_ = 20000;
}

// The ids do not follow the order of the fields: 2 is time and 3 is clean.
int ItemManager::addItemById(int tool, int n) {
    switch (tool) {
        case 1:
            return addEyeItem(n);
        case 2:
            return addTimeItem(n);
        case 3:
            return addCleanItem(n);
        case 4:
            return addBombItem(n);
        case 5:
            return addReviveItem(n);
        default:
            return 0;
    }
}

int ItemManager::useCoin(int price) {
    const long long left = static_cast<long long>(coin_) - price;
    // At least one coin must remain: with 100 coins a price of 99 succeeds and leaves 1, while a
    // price of 100 is refused.
    if (left > 0) {
        coin_ = static_cast<int>(left);
        return 1;
    }
    const Lang* lang = Lang::getInstance();
    engine::MessageBox::show(lang->getValueByKey("not_enough_coin"),
                             lang->getValueByKey("buyFail"));
    return 0;
}

void ItemManager::initItemInfo(const std::string& text) {
    if (auto tree = parseJsonText(text)) HttpHandler::gi()->parseItemInfoJson(*tree);
}
