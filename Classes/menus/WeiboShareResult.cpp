#include "menus/WeiboShareResult.h"

#include "Config/Lang.h"
#include "engine/services/MessageBox.h"
#include "player/ItemManager.h"
#include "storage/SqlTool.h"

namespace {
constexpr int kFirstShareReward = 50;
}

void sendSucess() {
    SqlTool* save = SqlTool::getInstance();
    const bool rewarded = save->isFirstShare();
    if (rewarded) {
        ItemManager* items = ItemManager::getInstance();
        items->addCoin(kFirstShareReward);
        save->saveCoin(items->getCoin());
    }
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("weibo_send_success"), "");
    // NOTE: the shop's free-coin list refreshes its done mark and coin counter here once the
    // shop exists.
    if (rewarded) save->changeShareState();
}

void sendFail() {
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("weibo_send_fail"), "");
}
