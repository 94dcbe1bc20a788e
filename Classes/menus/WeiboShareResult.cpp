#include "menus/WeiboShareResult.h"

#include "Config/Lang.h"
#include "engine/services/MessageBox.h"
#include "menus/QXLFreeCoinList.h"
#include "menus/SceneShopLayer.h"
#include "player/ItemManager.h"
#include "storage/SqlTool.h"

namespace {
// The shop, when it shows the free-coin offer, shows the reward at once.
void showRewardInShop() {
    SceneShopLayer* shop = SceneShopLayer::running();
    QXLFreeCoinList* offers = shop ? shop->getFreeCoinList() : nullptr;
    if (!offers) return;
    offers->showShareDone();
    shop->updateStoreInfo();
}
}  // namespace

void sendSucess() {
    SqlTool* save = SqlTool::getInstance();
    const bool rewarded = save->isFirstShare();
    if (rewarded) {
        // The reward and the record that it was given are one save, so that it is paid once.
        const SqlTool::SaveGroup reward;
        ItemManager* items = ItemManager::getInstance();
        items->addCoin(kFirstShareReward);
        save->saveCoin(items->getCoin());
        save->changeShareState();
    }
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("weibo_send_success"), "");
    if (rewarded) showRewardInShop();
}

void sendFail() {
    engine::MessageBox::show(Lang::getInstance()->getValueByKey("weibo_send_fail"), "");
}
