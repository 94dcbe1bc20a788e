// The HUD's construction and layout: the slot rows, the tool row, the coins, the countdown and
// the record line, in the normal and in the smaller versus layout.
#include "Scene/GameControl.h"

#include <string>

#include "Config/Lang.h"
#include "GameFont.h"
#include "Scene/GameScene.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/MenuItemImage.h"
#include "level/StageConfig.h"
#include "player/UserData.h"

namespace {
// Builds the HUD's child nodes once and places the ones that depend on the screen size afterwards.
// `create` runs `initControl`, which reads the game mode and lets three builders fill the members,
// each taking its measures from the layout table for that mode. The counters come last because
// they hide a tool that the tool builder has made. The slot rows, the time background and the
// countdown get their places only in `setSize`, so it has to follow `create`, and the HUD must
// already be a child of the GameScene if the bars are to move too.
const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kBlue{0, 0, 255};

// Sizes of the HUD that differ between the normal and the versus layout.
struct HudLayout {
    float slotFont;
    engine::Size nameBox;
    engine::Size countBox;
    // Goes together with `blockSize`, which is the 128 x 84 block picture times this scale: 0.5
    // gives 64 x 42, and 0.4 gives 51.2 x 33.6. Change both or the row's spacing no longer fits
    // the blocks.
    float blockScale;
    engine::Size blockSize;
    float toolScale;
    float toolSpacing;
    engine::Vec2 toolMenu;
    float toolFont;
    engine::Size toolBox;
    // One x per tool, in button order. The count labels are children of the HUD and not of the
    // tool menu, so they don't follow when `toolScale` or `toolSpacing` changes.
    std::array<float, GameControl::kTools> toolLabelX;
    float coinIconScale;
    engine::Vec2 coinIcon;
    engine::Vec2 coinLabel;
    float timeScale;
};

// Values are given by position, in the order of the fields of `HudLayout`; a field added in the
// middle shifts the ones after it in both tables.
const HudLayout kNormalLayout{
    24,       {144, 48},           {48, 48}, 0.5f,     {64, 42}, 0.7f, 60, {235, 0}, 22,
    {44, 44}, {58, 210, 359, 510}, 0.4f,     {555, 5}, {595, 5}, 0.6f};
const HudLayout kVersusLayout{20,       {120, 40}, {40, 40}, 0.4f,     {51.2f, 33.6f},      0.5f,
                              10,       {125, 0},  16,       {32, 32}, {48, 122, 195, 270}, 0.3f,
                              {525, 5}, {565, 8},  0.4f};

const HudLayout& layoutOf(bool versus) {
    return versus ? kVersusLayout : kNormalLayout;
}

// Index 0 to 3 stands for tool 1 to 4. The handlers, the `tools` entries and the hooks in
// `toolCallbacks` use the same order, so reorder them together.
const char* const kToolPictures[GameControl::kTools] = {"item/eye.png", "item/time.png",
                                                        "item/brush.png", "item/throw.png"};

// Seconds left when a game of `mode` starts with character `role`.
float startingTime(GameMode mode, int role) {
    switch (mode) {
        case ModeCoinBonus:
            // 22.5 seconds for character 5. The half is harmless to the countdown, which clamps at
            // 0: the 22nd tick leaves 0.5 and the 23rd leaves 0.
            return role == 5 ? 15 * 1.5f : 15;
        case ModeNormal:
            return role == 9 ? 70 : 60;
        case ModeEndless:
            return role == 14 ? 190 : 90;
        case ModeRanked:
            return 90;
        // Versus games get their time here, as does a mode without a case of its own.
        default:
            return 150;
    }
}

// An empty left- and bottom-aligned slot label wrapped in a hidden item (centred on its place in
// the row, so the text stands on the slot's block).
engine::MenuItemLabel* slotItem(float fontSize, const engine::Size& box,
                                const engine::Color3B& color) {
    engine::Label* label = engine::Label::create(
        "", kGameFont, fontSize, box, engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0});
    label->setColor(color);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(label);
    // The text starts at the slot's place in the row, whatever its length.
    item->setAnchorPoint({0, 0.5f});
    // Slots start out hidden and without text; the code that fills a slot reaches it through the
    // getters and has to show it as well.
    item->setVisible(false);
    return item;
}

// The slot labels are laid out while they are still empty, so in their rows they take no room
// and only the spacing stands between them; laying them out at their boxes' width would push
// the first slot's text off the left edge.
void layOutEmptyRow(engine::Menu& menu, float spacing) {
    const auto& items = menu.getChildren();
    // The index that lands on x = 0, so the row is centred on the menu. Three items give 1, and a
    // spacing of 220 puts them at -220, 0 and 220. The size becomes a float before 1 is taken off,
    // so an empty menu doesn't wrap around.
    const float middle = (static_cast<float>(items.size()) - 1) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition((static_cast<float>(i) - middle) * spacing, 0);
    }
}

// A menu of `items`, anchored at its corner.
template <typename Item>
engine::Menu* rowMenu(const std::array<engine::RefPtr<Item>, GameControl::kSlots>& items) {
    std::vector<engine::MenuItem*> list;
    // The menu wants plain `MenuItem` pointers, so they are taken out of the members' smart
    // pointers, in slot order.
    for (const auto& item : items) list.push_back(item.get());
    engine::Menu* menu = engine::Menu::createWithItems(list);
    menu->setAnchorPoint({0, 0});
    return menu;
}
}  // namespace

GameControl* GameControl::create() {
    auto* control = new GameControl();
    if (!control->initControl()) {
        // A new node holds one reference, so this release frees the half-built HUD. On success
        // that reference goes to the autorelease pool instead, and the caller must add the HUD to
        // a parent to keep it.
        control->release();
        return nullptr;
    }
    return engine::autoreleased(control);
}

GameControl::~GameControl() = default;

bool GameControl::initControl() {
    const bool versus = StageConfig::getInstance()->gameMode == ModeVersus;
    buildSlots(versus);
    buildTools(versus);
    buildCounters(versus);
    // Only the two labels decide whether the HUD counts as built. A missing coin icon, time
    // background or tool label is tolerated, and the code that uses them checks for null.
    return countdownLabel && coinLabel;
}

void GameControl::buildSlots(bool versus) {
    const HudLayout& layout = layoutOf(versus);
    // The block picture depends on the player's current big level, read once here; a later change
    // of level doesn't alter a HUD already built.
    const std::string blockFile =
        "level/game/block" + std::to_string(UserData::getInstance()->getBigLevel()) + ".png";
    for (int slot = 0; slot < kSlots; ++slot) {
        slotNameItems[slot] = slotItem(layout.slotFont, layout.nameBox, kBlue);
        slotCountItems[slot] = slotItem(layout.slotFont, layout.countBox, kRed);
        // One picture holds two block states side by side, each 128 wide: the right half is the
        // item's first sprite and the left half its second.
        engine::Sprite* right = engine::Sprite::create(blockFile, {128, 0, 128, 84});
        engine::Sprite* left = engine::Sprite::create(blockFile, {0, 0, 128, 84});
        engine::MenuItemSprite* block =
            right ? engine::MenuItemSprite::create(right, left) : nullptr;
        if (block) {
            block->setAnchorPoint({0, 0});
            block->setEnabled(false);
            block->setScale(layout.blockScale);
            block->setContentSize(layout.blockSize);
        }
        slotBlockItems[slot] = block;
    }
    blockMenu = rowMenu(slotBlockItems);
    nameMenu = rowMenu(slotNameItems);
    countMenu = rowMenu(slotCountItems);
    addChild(blockMenu);
    addChild(nameMenu);
    addChild(countMenu);
}

void GameControl::buildTools(bool versus) {
    const HudLayout& layout = layoutOf(versus);
    const std::array<void (GameControl::*)(engine::MenuItem*), kTools> handlers = {
        &GameControl::eyeItemClick, &GameControl::timeItemClick, &GameControl::cleanItemClick,
        &GameControl::bombItemClick};
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kTools; ++i) {
        // Copied out of the local array because the lambda runs on a later click, when `handlers`
        // no longer exists.
        auto handler = handlers[i];
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            kToolPictures[i], "",
            [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); });
        if (item) {
            item->setAnchorPoint({0, 0});
            item->setScale(layout.toolScale);
        }
        tools[i].item = item;
        items.push_back(item);
    }
    toolMenu = engine::Menu::createWithItems(items);
    toolMenu->alignItemsHorizontallyWithPadding(layout.toolSpacing);
    toolMenu->setAnchorPoint({0, 0});
    toolMenu->setPosition(layout.toolMenu);
    addChild(toolMenu);

    // Must come before the labels are made, since their first text is the count; otherwise they
    // would show 0 until the next update.
    updateItemToolNumber();
    for (int i = 0; i < kTools; ++i) {
        engine::Label* label = engine::Label::create(
            std::to_string(tools[i].count), kGameFont, layout.toolFont, layout.toolBox,
            engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
        if (!label) continue;
        label->setAnchorPoint({0, 0});
        label->setColor(kRed);
        label->setPosition(layout.toolLabelX[i], 5);
        addChild(label);
        tools[i].label = label;
    }
}

void GameControl::buildCounters(bool versus) {
    const HudLayout& layout = layoutOf(versus);
    coinIcon = engine::Sprite::create("store/coinImg.png");
    if (coinIcon) {
        coinIcon->setScale(layout.coinIconScale);
        coinIcon->setAnchorPoint({0, 0});
        coinIcon->setPosition(layout.coinIcon);
        addChild(coinIcon);
    }
    coinLabel = engine::Label::create("", kGameFont, 20, {85, 30}, engine::TextHAlignment::Center);
    if (coinLabel) {
        coinLabel->setAnchorPoint({0, 0});
        coinLabel->setColor(kRed);
        coinLabel->setPosition(layout.coinLabel);
        addChild(coinLabel);
        // Needs `coinLabel` to be set already, as it writes straight into that member.
        showCoins();
    }

    const GameMode mode = StageConfig::getInstance()->gameMode;
    // Set before the countdown label is created, because the label's first text is formatted from
    // it.
    timeLeft = startingTime(mode, UserData::getInstance()->getCurrentRole());
    timeBackground = engine::Sprite::create("mapEditor/path.png");
    if (timeBackground) {
        timeBackground->setAnchorPoint({0, 0});
        timeBackground->setScale(layout.timeScale);
        addChild(timeBackground);
    }
    countdownLabel = engine::Label::create(formatCountDownTime(timeLeft), kGameFont, 20);
    if (countdownLabel) {
        countdownLabel->setAnchorPoint({0, 0});
        countdownLabel->setColor(kBlue);
        addChild(countdownLabel, 0, kCountdownTag);
    }

    // The bomb is for versus games only. Its button is hidden after the menu was laid out, so the
    // other three keep their places.
    if (mode != ModeVersus) {
        if (tools[3].item) tools[3].item->setVisible(false);
        if (tools[3].label) tools[3].label->setVisible(false);
    }
    if (mode == ModeEndless || mode == ModeRanked) buildRecordLabel(mode == ModeEndless);
}

void GameControl::buildRecordLabel(bool endless) {
    record = 0;
    // Read once, so the line keeps comparing with the best from before this game even when
    // `record` passes it. Ranked games leave it at 0 and don't show it.
    if (endless) bestRecordShown = UserData::getInstance()->getMaxRecord();
    recordLabel =
        engine::Label::create("", kGameFont, 20, {140, 40}, engine::TextHAlignment::Center);
    if (!recordLabel) return;
    recordLabel->setColor(kRed);
    recordLabel->setAnchorPoint({0, 0});
    recordLabel->setPosition(410, -4);
    addChild(recordLabel);
    showRecord();
}

void GameControl::showRecord() {
    // Without a record line, as in a normal level, there is nothing to rewrite; `updateRecoreInfo`
    // still adds to `record` there.
    if (!recordLabel) return;
    Lang* lang = Lang::getInstance();
    if (StageConfig::getInstance()->gameMode == ModeEndless) {
        recordLabel->setString(std::to_string(record) + lang->getValueByKey("record_nolimit") +
                               std::to_string(bestRecordShown));
    } else {
        recordLabel->setString(lang->getValueByKey("find_target") + std::to_string(record));
    }
}

void GameControl::setSize(float width, float height) {
    // The cast gives null when the HUD has no parent yet or another kind of parent. The bars are
    // then left alone, but the HUD's own parts below are still placed.
    if (auto* owner = dynamic_cast<GameScene*>(getParent())) {
        for (engine::Sprite* bar : {owner->getTopBar(), owner->getTopWarningBar()}) {
            if (bar) bar->setPosition(0, height);
        }
        for (engine::Sprite* bar : {owner->getBottomBar(), owner->getBottomWarningBar()}) {
            if (bar) bar->setPosition(0, 0);
        }
    }
    // Read again on each call, while the fonts and scales were chosen when the HUD was built, so
    // the mode must stay the same between the two.
    const bool versus = StageConfig::getInstance()->gameMode == ModeVersus;
    // The slot rows are designed for a width of 800. At 1000, `s` is 1.25, `a` is 218.75 and the
    // normal `slotSpacing` is 237.5; the small offsets added below stay unscaled.
    const float s = width / 800;
    const float a = s * 175;
    // Kept at a fixed distance from the right edge, like the countdown that stands on it, so the
    // two stay together at any width.
    if (timeBackground) timeBackground->setPosition(width - (versus ? 100 : 120), versus ? 7 : 4);
    if (countdownLabel) countdownLabel->setPosition(width - 65, 8);
    const float slotSpacing = s * (versus ? 150 : 190);
    nameMenu->setPosition(a + (versus ? 105 : 190), height - 13);
    // At width 800 in the normal layout the row's middle is at x = 365 and its items are 190 + 30
    // = 220 apart.
    layOutEmptyRow(*nameMenu, slotSpacing + (versus ? 20 : 30));
    countMenu->setPosition(a + (versus ? 40 : 90), height - 13);
    layOutEmptyRow(*countMenu, slotSpacing + (versus ? 20 : 33));
    blockMenu->setPosition(a + (versus ? 0 : 40), height - (versus ? 36 : 42));
    // The blocks have a real size from the start, so the menu's own alignment works for them,
    // unlike for the empty labels.
    blockMenu->alignItemsHorizontallyWithPadding(slotSpacing);
}
