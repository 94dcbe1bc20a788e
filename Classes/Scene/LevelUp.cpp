/*
 * Fills the shared pop-up card with the player's current level and its reward, then pays that
 * reward when OK is pressed. The tool id and coin amount are looked up once while the card is
 * built and kept, so grant() adds exactly what the card showed even if the level changes in
 * between.
 */
#include "Scene/LevelUp.h"

#include <string>

#include "player/ItemManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

LevelUp* LevelUp::create() {
    auto* card = new LevelUp();
    card->autorelease();
    return card->initLevelUp() ? card : nullptr;
}

bool LevelUp::initLevelUp() {
    if (!initCard("localeRes/cn/updateFrame.png", 0.8f, 60)) return false;
    const UserData* user = UserData::getInstance();
    const int level = user->getUserLevel();
    engine::Sprite* face = getCard();
    addCardLabel(face, user->getLevelString(level), 40, {255, 0, 0}, cardWidth / 2,
                 cardHeight - 115);

    rewardTool = user->getLevelUpRewardTool(level);
    rewardCoins = user->getLevelUpRewardCoin(level);
    const float rowY = cardHeight - 180;
    // A level past the reward table asks for a tool picture that does not exist: logged there.
    if (engine::Sprite* tool =
            engine::Sprite::create("store/item" + std::to_string(rewardTool) + ".png")) {
        tool->setScale(0.6f);
        tool->setPosition(cardWidth - 340, rowY);
        face->addChild(tool);
    }
    addCardLabel(face, "+1", 30, {0, 0, 0}, cardWidth - 340 + 80, rowY);
    if (engine::Sprite* coin = engine::Sprite::create("store/coinImg.png")) {
        coin->setScale(0.6f);
        coin->setPosition(cardWidth - 170, rowY);
        face->addChild(coin);
    }
    addCardLabel(face, "+" + std::to_string(rewardCoins), 30, {0, 0, 0}, cardWidth - 170 + 80,
                 rowY);
    return true;
}

void LevelUp::grant() {
    // Groups the two writes below until the end of the scope, so tools and coins are saved
    // together. The coin write stores the new total, so addCoin has to come first.
    const SqlTool::SaveGroup reward;
    ItemManager* items = ItemManager::getInstance();
    items->addItemById(rewardTool, 1);
    items->addCoin(rewardCoins);
    SqlTool::getInstance()->updateItemInfo();
    SqlTool::getInstance()->saveCoin(items->getCoin());
}
