// The characters whose abilities act in a game, one row each: what the ability changes,
// measured with the character and with character 1, who has none of these.
#include "GameFixture.h"
#include "pic/PicKind.h"

namespace {

class CharacterAbilitiesTest : public GameTest {
public:
    // The time a tap on a special picture `name` adds, the tick it costs left out.
    float secondsOfSpecial(int role, const std::string& name) {
        GameScene* game = startGame({.role = role});
        PicBox* box = game->getWorld()->getBoxes().front();
        makeSpecial(box, name);
        const float before = game->getControl()->getTimeLeft();
        game->onPicBoxClick(box);
        return game->getControl()->getTimeLeft() - before + 1;
    }
    // Seconds left when a game of `mode` starts.
    float startingSeconds(int role, GameMode mode) {
        return buildGame({.mode = mode, .role = role})->getControl()->getTimeLeft();
    }
    // Seconds until a pressed eye button works again.
    float coolDownSeconds(int role) {
        GameControl* control = startGame({.role = role})->getControl();
        control->eyeItemClick(nullptr);
        int frames = 0;
        while (!control->getToolItem(1)->isEnabled() && frames < 3600) {
            h.frames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    }
    // The time the time tool adds.
    float secondsOfTimeTool(int role) {
        GameControl* control = startGame({.role = role})->getControl();
        const float before = control->getTimeLeft();
        control->timeItemClick(nullptr);
        return control->getTimeLeft() - before;
    }
    // Time (the tick left out) and coins a correct tap adds.
    std::pair<float, int> gainOfCorrectTap(int role) {
        // A target that this tap does not complete, so that no new targets add time.
        GameScene* game = nullptr;
        const LookingForItem* target = nullptr;
        for (int attempt = 0; attempt < 10 && !target; ++attempt) {
            game = startGame({.chapter = 3, .level = 24, .role = role});
            for (const auto& listed : game->getTargets()) {
                if (listed->getCount() > 1) target = listed.get();
            }
        }
        if (!target) return {0, 0};
        PicBox* box = ordinaryBox(game);
        PicKind* kind = PicKind::create();
        kind->addSure(target->getKindName());
        box->setKind(kind);
        const float before = game->getControl()->getTimeLeft();
        const int coins = ItemManager::getInstance()->getCoin();
        game->onPicBoxClick(box);
        return {game->getControl()->getTimeLeft() - before + 1,
                ItemManager::getInstance()->getCoin() - coins};
    }
    // Coins a dirt picture gives, and whether it slowed the field.
    std::pair<int, bool> dirtOutcome(int role) {
        GameScene* game = startGame({.role = role});
        PicBox* box = game->getWorld()->getBoxes().front();
        makeSpecial(box, "shitExplode");
        const int coins = ItemManager::getInstance()->getCoin();
        game->onPicBoxClick(box);
        return {ItemManager::getInstance()->getCoin() - coins,
                game->getWorld()->getMoveSpeed() < 1.0f};
    }
};

struct AbilityRow {
    int role;
    const char* ability;
    std::function<float(CharacterAbilitiesTest&, int role)> measure;
    float usual;
    float withAbility;
};

}  // namespace

TEST_F(CharacterAbilitiesTest, EachAbilityChangesItsRuleAndOnlyForItsCharacter) {
    const AbilityRow rows[] = {
        {3, "a time picture gives 18 s",
         [](CharacterAbilitiesTest& t, int r) { return t.secondsOfSpecial(r, "time"); }, 15, 18},
        {5, "a coin level starts with 1.5 times its time",
         [](CharacterAbilitiesTest& t, int r) { return t.startingSeconds(r, ModeCoinBonus); }, 15,
         22.5f},
        {7, "cool-downs last 0.6 of skill 6",
         [](CharacterAbilitiesTest& t, int r) { return t.coolDownSeconds(r); }, 15, 9},
        {9, "a normal level starts with 10 s more",
         [](CharacterAbilitiesTest& t, int r) { return t.startingSeconds(r, ModeNormal); }, 60, 70},
        {10, "the time tool gives 39 s",
         [](CharacterAbilitiesTest& t, int r) { return t.secondsOfTimeTool(r); }, 30, 39},
        {11, "a correct tap gives one second more",
         [](CharacterAbilitiesTest& t, int r) { return t.gainOfCorrectTap(r).first; }, 0.5f, 1.5f},
        {11, "a correct tap gives one coin more",
         [](CharacterAbilitiesTest& t, int r) {
             return static_cast<float>(t.gainOfCorrectTap(r).second);
         },
         1, 2},
        {12, "dirt pictures count as coin pictures",
         [](CharacterAbilitiesTest& t, int r) {
             const auto [coins, slowed] = t.dirtOutcome(r);
             return slowed ? -1.0f : static_cast<float>(coins);
         },
         -1, 4},
        {14, "an endless game starts with 100 s more",
         [](CharacterAbilitiesTest& t, int r) { return t.startingSeconds(r, ModeEndless); }, 90,
         190},
    };
    for (const AbilityRow& row : rows) {
        EXPECT_NEAR(row.measure(*this, 1), row.usual, 0.02f) << row.ability << ", character 1";
        EXPECT_NEAR(row.measure(*this, row.role), row.withAbility, 0.02f)
            << row.ability << ", character " << row.role;
    }
}
