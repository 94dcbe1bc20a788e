#pragma once

#include <optional>

#include "ExitCCLayer.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Animation;
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine

// The start screen, the game's main menu: a flickering title, a character walking on a turning
// globe under falling snow, the main menu (single game, versus, settings), the small buttons
// (player info, shop, help) and the market button. Creating it loads the save.
class QXLGameStartScene : public ExitCCLayer {
public:
    // Z-orders of the content.
    static constexpr int kTitleZOrder = 0;
    static constexpr int kWorldZOrder = 2;
    static constexpr int kSmallButtonsZOrder = 3;
    static constexpr int kBoyZOrder = 4;
    static constexpr int kShadowZOrder = 5;
    static constexpr int kSnowZOrder = 101;

    // A plain scene holding a new start screen.
    static engine::Scene* scene();
    // A new autoreleased start screen with the save loaded, or null if the layer cannot be
    // initialised.
    static QXLGameStartScene* create();

    // Asks the texture cache's loader for every picture the content shows whoever plays: what
    // a start screen about to be built will need. Pictures already cached cost nothing.
    static void preloadPictures();
    // The same, with the face of the character in play, which the save has told.
    void preloadContent();
    // Builds the content again on every entry, keeping the walking character.
    void onEnter() override;
    // Drops every cached texture; what is still shown stays alive through its sprites.
    void onExit() override;

    // Builds the visible content; stops at the first picture that cannot be loaded.
    void mainScene();
    // The title, the walking character (first entry only), the globe and its shadow; false
    // at the first picture that cannot be loaded.
    bool initAnim();
    // The main menu and the market button, unless the string table cannot be read.
    void initMenu();
    // The falling snow in front of everything.
    void particleSnow();
    // Turns the globe counter-clockwise, one turn every 22 s, for ever (one turning at a time).
    void rotaWorld();
    // Walks the character for ever.
    void playBoyMove();

    // Single game: the tutorial at step 0, else chapter selection.
    void clickStart(engine::MenuItem* sender);
    // Versus: its start screen from tutorial step 3 on, else a message saying why not.
    void clickPKStart(engine::MenuItem* sender);
    // Pushes the options screen.
    void clickSetting(engine::MenuItem* sender);
    // Pushes the player info screen.
    void clickPlayerInfo(engine::MenuItem* sender);
    // Pushes the shop.
    void clickShop(engine::MenuItem* sender);
    // The help button does nothing.
    void clickHelp(engine::MenuItem* sender);
    // Opens the host's market entry.
    void clickMobileMM(engine::MenuItem* sender);
    // The character laughs twice with its idle look, then walks on.
    void clickBoy(engine::MenuItem* sender);

    // The tutorial step read when the layer was created.
    [[nodiscard]] int getTuturialStep() const { return tuturialStep; }

private:
    QXLGameStartScene() = default;
    void loadSave();
    void removeContent();
    bool addCharacter();
    bool addSmallButtons();

    engine::Sprite* world = nullptr;
    engine::Sprite* boy = nullptr;
    engine::Node* boyMenu = nullptr;
    engine::Node* snow = nullptr;
    engine::RefPtr<engine::Animation> boyMove;
    engine::RefPtr<engine::Animation> boyIdle;
    std::optional<unsigned> laughId;
    int tuturialStep = 0;
};
