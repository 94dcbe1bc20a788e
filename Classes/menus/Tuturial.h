#pragma once

#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItem;
class Scene;
}  // namespace engine

// The first-run screen: the new player types a name and picks one of four starting
// characters. A tap inside the name field opens the keyboard, a tap outside closes it.
class Tuturial : public engine::Layer {
public:
    // Tags of the children.
    static constexpr int kTitleTag = 100;
    static constexpr int kSkillTag = 101;
    static constexpr int kNameFieldTag = 102;
    // The number of characters offered (they carry the tags 1 to 4).
    static constexpr int kCharacterCount = 4;
    // The longest name, in characters: what the screens that show it have room for.
    static constexpr std::size_t kNameLength = 16;

    // A plain scene holding a new tutorial screen.
    static engine::Scene* scene();
    // A new autoreleased tutorial screen, built at once.
    static Tuturial* create();
    // Builds the screen; character 1 starts chosen.
    bool init() override;

    // Marks the tapped character as chosen and shows its title and ability.
    void playerChoose(engine::MenuItem* button);
    // Saves the name, the chosen character, its unlock and step 1, then opens chapter selection.
    void goForward(engine::MenuItem* sender);
    // Back to the start screen; the step stays 0.
    void goBack(engine::MenuItem* sender);
    // A tap ended inside the name field (opens the keyboard) or outside (closes it).
    void onClickTrackNode(bool inside);

    // Remembers where the touch began; the touch goes on to whatever lies below.
    bool onTouchBegan(engine::Touch* touch) override;
    // A tap (not a drag) opens or closes the keyboard.
    void onTouchEnded(engine::Touch* touch) override;

private:
    Tuturial() = default;
    void addButtons();
    void addLabels();
    void showCharacterTexts(int id);

    engine::RefPtr<engine::Menu> characterMenu;
    engine::Vec2 touchStart;
};
