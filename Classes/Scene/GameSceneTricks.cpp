// Special pictures and the boss: the effect of a tapped (or thrown) special picture, the lucky
// draw of a box, and the boss who comes every ten seconds to throw dirt or a bomb.
#include <cstdio>

#include "Scene/GameScene.h"
#include "engine/actions/Actions.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicWorld.h"
#include "player/SharedFunctions.h"
#include "player/UserData.h"

namespace {
// Coins of a coin picture.
constexpr int kCoinPictureCoins = 4;
// Seconds of a time picture, normally and with character 3.
constexpr float kTimePictureSeconds = 15;
constexpr float kTimePictureSecondsOfCharacter3 = 18;
// Skill whose value is the coins of a lucky box.
constexpr int kLuckySkill = 10;
}  // namespace

// Serves both tapped pictures and those the boss throws. In a coin bonus game only collected coins
// are replaced on the field; time, dirt and box pictures stay.
void GameScene::doSpecialAction(PicBox* box) {
    if (!box || !box->getInfo() || !world) return;
    const bool coinLevel = StageConfig::getInstance()->gameMode == ModeCoinBonus;
    const std::string& name = box->getInfo()->name;
    const int role = UserData::getInstance()->getCurrentRole();
    // Character 12 turns dirt into coins, so this test must stand before the plain dirt branch,
    // which would otherwise catch it.
    if (name == "coin" || (name == "shitExplode" && role == 12)) {
        collectCoin(box, coinLevel);
    } else if (name == "time") {
        playCollectionAnimation(box);
        const float seconds = role == 3 ? kTimePictureSecondsOfCharacter3 : kTimePictureSeconds;
        addTimeBySkill(seconds, -1);
        showLabelInfoEffect(3, seconds, box);
        if (!coinLevel) world->changePicBox(box);
    } else if (name == "shitExplode") {
        box->playAnim();
        world->moveSlow();
        world->showShitEffectDelay(box->getPosition(), 0.3f);
        // The one-second wait leaves the picture's animation time to be seen before it is
        // replaced.
        if (!coinLevel) world->changePicBoxDelay(box, 1.0f);
    } else if (name == "boxOpen") {
        ++openedBoxes;
        box->playAnim();
        luckyDraw(box);
        if (!coinLevel) world->changePicBoxDelay(box, 1.0f);
    } else if (name == "bombExplode") {
        // In a coin bonus game a bomb ends play at once, before any animation or blast.
        if (coinLevel) {
            gameOver();
            return;
        }
        box->playAnim();
        world->showBombEffectDelay(box->getPosition(), 0.3f);
        world->changePicBoxDelay(box, 0.3f);
    }
}

void GameScene::collectCoin(PicBox* box, bool coinLevel) {
    // The score counts pictures, not coins: one coin picture adds 1 here and 4 coins below.
    if (coinLevel) ++score;
    playCollectionAnimation(box);
    addCoinBySkill(kCoinPictureCoins, -1);
    showLabelInfoEffect(2, kCoinPictureCoins, box);
    world->changePicBox(box);
}

// With fractions spread evenly from 0 to 1, about 2% of boxes pay the skill's coins, 30% set off a
// bomb after a second and the remaining 68% give nothing.
void GameScene::luckyDraw(PicBox* box) {
    const float r = getRandomFraction();
    if (r > 0.98f) {
        addCoinBySkill(-1, kLuckySkill);
    } else if (r < 0.3f) {
        world->showBombEffectDelay(box->getPosition(), 1.0f);
    }
}

void GameScene::playBossEffect(float /*dt*/) {
    using namespace engine;
    // The sprite is made on the first appearance and reused later; if its image cannot be loaded,
    // the next appearance tries again.
    if (!bossSprite) {
        char file[64];
        std::snprintf(file, sizeof file, "%s%d%s", "talk/",
                      StageConfig::getBossImg(UserData::getInstance()->getBigLevel()), ".png");
        bossSprite = Sprite::create(file);
        if (!bossSprite) return;
        bossSprite->setScale(0.5f);
        // Starts 90 beyond the right edge, so the slide of 150 stops 60 inside it.
        bossSprite->setPosition(width + 90, 70);
        addChild(bossSprite, 100);
    }
    MoveBy* slideIn = MoveBy::create(0.3f, {-150, 0});
    // The moves are relative, so the reversed slide must finish to bring the boss back to his
    // start for the next visit. He throws after 0.8 seconds, and the whole visit takes 1.1.
    bossSprite->runAction(Sequence::create(slideIn, JumpBy::create(0.5f, {0, 0}, 10, 3),
                                           CallFunc::create([this] { throwBossDirty(); }),
                                           slideIn->reverse()));
}

void GameScene::throwBossDirty() {
    using namespace engine;
    const char* name = getRandomFraction() > 0.5f ? "bombExplode" : "shitExplode";
    PicInfo* info = PicData::getInstance()->getSpecial(name);
    if (!info) return;
    PicBox* box = PicBox::create(PicBox::framesOf(info), false, 0);
    if (!box) return;
    box->setScale(0.8f);
    // The picture drops from the middle of the top edge to the centre in half a second and takes
    // effect on landing, with no tap needed.
    box->setPosition(width * 0.5f, height);
    box->setInfo(info);
    addChild(box, 9);
    box->runAction(Sequence::create(
        MoveTo::create(0.5f, {width * 0.5f, height * 0.5f}),
        CallFunc::create([this](Node* node) { bossDirtyExplor(static_cast<PicBox*>(node)); })));
}

void GameScene::bossDirtyExplor(PicBox* box) {
    if (!box) return;
    // This reference keeps the box alive through its effect and its removal from the parent.
    engine::RefPtr<PicBox> held(box);
    if (world) {
        // The box lies in the scene's coordinates, but the effects read its position as one on the
        // field. If the effect layer is shifted 100 to the left, x 320 becomes 420, which is the
        // same spot on the screen.
        const engine::Vec2 screen = convertToWorldSpace(box->getPosition());
        box->setPosition(world->getEffectLayer()->convertToNodeSpace(screen));
    }
    doSpecialAction(box);
    box->removeFromParent(true);
}
