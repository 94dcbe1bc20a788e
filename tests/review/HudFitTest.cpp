// The HUD of every chapter on real pixels: with the longest kind name in every slot, no picture
// or text of the HUD is cut by the edges of its screen, and no label runs over another element.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../journey/JourneyFixture.h"
#include "GameFont.h"
#include "ReviewShot.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

// Alpha above which a pixel is drawn ink rather than a soft edge.
constexpr uint8_t kInk = 128;

// The inked pixels of one drawn picture or text, as points of the game layer.
struct Element {
    std::string name;
    bool label = false;
    std::vector<engine::Vec2> ink;
};

// The points of `layer` where the texture of `node` (a sprite or a label) has ink.
std::vector<engine::Vec2> inkOf(const engine::Node& node, const engine::Node& layer) {
    const engine::Texture* texture = nullptr;
    engine::Rect rect;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        texture = sprite->getTexture();
        rect = sprite->getTextureRect();
    } else if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        texture = label->getTexture();
        if (texture) {
            rect = {0, 0, static_cast<float>(texture->pixelsWide()),
                    static_cast<float>(texture->pixelsHigh())};
        }
    }
    std::vector<engine::Vec2> ink;
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0) return ink;
    const engine::Image image = texture->pixels();
    const engine::Size& size = node.getContentSize();
    const engine::AffineTransform toLayer =
        layer.getWorldToNodeTransform().after(node.getNodeToWorldTransform());
    const int x0 = static_cast<int>(rect.origin.x);
    const int y0 = static_cast<int>(rect.origin.y);
    for (int y = 0; y < static_cast<int>(rect.size.height); ++y) {
        for (int x = 0; x < static_cast<int>(rect.size.width); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y0 + y) * image.width +
                                    static_cast<std::size_t>(x0 + x)) *
                                   4;
            if (image.rgba[at + 3] <= kInk) continue;
            const float u = (static_cast<float>(x) + 0.5f) * size.width / rect.size.width;
            const float v =
                size.height - (static_cast<float>(y) + 0.5f) * size.height / rect.size.height;
            ink.push_back(toLayer.apply({u, v}));
        }
    }
    return ink;
}

bool shown(const engine::Node* node, const engine::Node* layer) {
    for (; node && node != layer; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Every shown picture and text of the HUD (`GameControl` and what the game adds at the top
// right), in the game layer's units.
std::vector<Element> hudElements(GameScene& game) {
    std::vector<Element> elements;
    const auto add = [&](const std::string& name, const engine::Node* node) {
        if (!node || !shown(node, &game)) return;
        Element element{name, dynamic_cast<const engine::Label*>(node) != nullptr,
                        inkOf(*node, game)};
        if (!element.ink.empty()) elements.push_back(std::move(element));
    };
    std::vector<const engine::Node*> stack{game.getControl()};
    int index = 0;
    while (!stack.empty()) {
        const engine::Node* node = stack.back();
        stack.pop_back();
        std::ostringstream name;
        name << "HUD part " << index++;
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            name << " \"" << label->getString() << "\"";
        } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
            name << " (" << sprite->getTexture()->name() << ")";
        }
        add(name.str(), node);
        for (const auto& child : node->getChildren()) stack.push_back(child.get());
    }
    add("chapter tag", game.getChapterTag());
    add("progress", game.getProgressLabel());
    if (auto* pause = dynamic_cast<engine::MenuItemSprite*>(game.getPauseItem())) {
        add("pause button", pause->getNormalImage());
    }
    return elements;
}

// The kind name of the kinds file that draws widest at the slot's size.
std::string widestKindName(float fontSize) {
    std::istringstream kinds(harness::readText(harness::resourcesFolder() + "/data/info.txt"));
    std::string line, widest;
    float width = 0;
    while (std::getline(kinds, line) && line != "End") {
        std::istringstream words(line);
        std::string word;
        words >> word;  // the picture's key
        while (words >> word && word != "|") {
            engine::Label* label = engine::Label::create(word, kGameFont, fontSize);
            if (label && label->getContentSize().width > width) {
                width = label->getContentSize().width;
                widest = word;
            }
        }
    }
    return widest;
}

// Every slot of `game` shows a target: the widest name and a two-digit count.
void fillSlots(GameScene& game, const std::string& name) {
    GameControl* control = game.getControl();
    for (int slot = 0; slot < GameControl::kSlots; ++slot) {
        game.setBlockItemState(slot, true);
        control->getSlotCountItem(slot)->getLabel()->setString("99");
        control->getSlotNameItem(slot)->getLabel()->setString(name);
        control->getSlotNameItem(slot)->setVisible(true);
    }
}

// The faults of the HUD of `game`: ink outside the layer and labels that lie partly over a
// picture (a label wholly on a picture stands on its plate, as a count on its block), and,
// apart, labels that run over other labels.
struct Faults {
    std::vector<std::string> pictures;
    std::vector<std::string> texts;
};
Faults hudFaults(GameScene& game) {
    const engine::Size size = game.getContentSize();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    std::vector<Element> elements = hudElements(game);
    Faults faults;
    // One cell per design unit; each cell lists the elements inked there.
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(w * h));
    for (std::size_t e = 0; e < elements.size(); ++e) {
        int outside = 0;
        for (const engine::Vec2& p : elements[e].ink) {
            const int x = static_cast<int>(p.x);
            const int y = static_cast<int>(p.y);
            if (p.x < 0 || p.y < 0 || x >= w || y >= h) {
                ++outside;
                continue;
            }
            auto& here = cells[static_cast<std::size_t>(y * w + x)];
            if (here.empty() || here.back() != static_cast<int>(e)) {
                here.push_back(static_cast<int>(e));
            }
        }
        // Wholly beyond the edge is not cut but not shown: the versus layout puts the coins
        // past its half's width.
        if (outside > 0 && outside < static_cast<int>(elements[e].ink.size())) {
            faults.pictures.push_back(elements[e].name + ": " + std::to_string(outside) +
                                      " inked pixels beyond the edge");
        }
    }
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (!elements[e].label) continue;
        // Per other element: how many of this label's cells it shares, of how many.
        std::vector<int> shared(elements.size(), 0);
        int inked = 0;
        for (int cell = 0; cell < w * h; ++cell) {
            const auto& here = cells[static_cast<std::size_t>(cell)];
            if (std::find(here.begin(), here.end(), static_cast<int>(e)) == here.end()) continue;
            ++inked;
            for (int other : here) {
                if (other != static_cast<int>(e)) ++shared[static_cast<std::size_t>(other)];
            }
        }
        for (std::size_t other = 0; other < elements.size(); ++other) {
            const int n = shared[other];
            const bool wholly = !elements[other].label && n * 100 >= inked * 98;
            if (n > 0 && !wholly) {
                (elements[other].label ? faults.texts : faults.pictures)
                    .push_back(elements[e].name + " runs over " + elements[other].name + " (" +
                               std::to_string(n) + " of " + std::to_string(inked) + " units)");
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

class HudFit : public PlayerBot {
protected:
    HudFit() : PlayerBot(harness::Harness::Options{.offscreen = true, .seed = 5}) {}

    void look(const std::string& name) {
        h.frames(1);
        EXPECT_TRUE(saveReviewShot(h, name)) << name;
    }
};

TEST_F(HudFit, EveryChapterWithTheWidestKindNameInEverySlot) {
    loadSave();
    const std::string name = widestKindName(24);
    ASSERT_FALSE(name.empty());
    for (int chapter = 1; chapter <= 7; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + ", " + name);
        GameScene* game = startGame({.chapter = chapter, .level = 2});
        fillSlots(*game, name);
        look("60-chapter" + std::to_string(chapter) + "-game");
        const Faults faults = hudFaults(*game);
        EXPECT_TRUE(faults.pictures.empty()) << joined(faults.pictures);
        EXPECT_TRUE(faults.texts.empty()) << joined(faults.texts);
    }
}

TEST_F(HudFit, EveryChapterInTheVersusLayout) {
    loadSave();
    const std::string name = widestKindName(20);
    ASSERT_FALSE(name.empty());
    for (int chapter = 1; chapter <= 7; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + ", " + name);
        chooseGame({.chapter = chapter, .level = 2});
        h.run(ScenePK::scene());
        h.seconds(kVersusStartSeconds);
        ScenePK* match = h.find<ScenePK>();
        ASSERT_NE(match, nullptr);
        for (GameScene* half : {static_cast<GameScene*>(match->getLeftLayer()),
                                static_cast<GameScene*>(match->getRightLayer())}) {
            ASSERT_NE(half, nullptr);
            fillSlots(*half, name);
        }
        look("61-chapter" + std::to_string(chapter) + "-versus");
        for (GameScene* half : {static_cast<GameScene*>(match->getLeftLayer()),
                                static_cast<GameScene*>(match->getRightLayer())}) {
            const Faults faults = hudFaults(*half);
            EXPECT_TRUE(faults.pictures.empty()) << joined(faults.pictures);
            // The versus rows leave 45 units from a slot's name to the next slot's count: two
            // characters at the versus size, which is why every kind name is at most two long.
            EXPECT_TRUE(faults.texts.empty()) << joined(faults.texts);
        }
    }
}

}  // namespace
