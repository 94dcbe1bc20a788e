#pragma once

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

// A modal message card with an OK button: it slides in from the left over a darkened screen,
// takes every touch while shown, and slides out to the right when OK is pressed. The welcome
// note grants the new player's coins; the chapter-passed note grants coins and returns to
// chapter selection.
class NoteLayer : public engine::Layer {
public:
    // What pressing OK does besides closing the note.
    enum NoteType { NoteNone = 0, NoteWelcome = 1, NoteChapterPassed = 2 };
    // The label on the card.
    static constexpr int kContentTag = 100;
    // The menu holding the OK button.
    static constexpr int kMenuTag = 1;

    // A new autoreleased note, already sliding in.
    static NoteLayer* create();

    // Shows `text` on the card.
    void setContent(const std::string& text);
    // Called once the note has slid out and removed itself.
    void setOkCallback(std::function<void()> callback);
    void setNoteType(int type) { noteType = type; }
    [[nodiscard]] int getNoteType() const { return noteType; }
    // The OK button's handler: slides out, then grants what the note type says.
    void OKBtnClick(engine::MenuItem* button);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    NoteLayer() = default;
    bool init() override;
    // Removes the note and tells its owner.
    void finish();
    // The coins every note type grants, saved.
    static void grantCoins();

    int noteType = NoteNone;
    std::function<void()> okCallback;
    engine::RefPtr<engine::Sprite> card;
    engine::RefPtr<engine::Label> content;
    engine::RefPtr<engine::Menu> menu;
};
