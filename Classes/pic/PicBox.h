#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "pic/PicFramesCache.h"
#include "pic/PicInfo.h"
#include "pic/PicKind.h"

namespace engine {
class Touch;
}

// One picture on the field (or thrown by the boss): a plain node at the picture's centre whose
// view sprite shows the picture, turned as placed, with the small reactions the game needs.
class PicBox : public engine::Node {
public:
    // Scale of a picture at rest on the field.
    static constexpr float kRestScale = 0.8f;
    // Scale of a picture while a finger presses it.
    static constexpr float kPressedScale = 0.9f;
    // Length of the animated swap to another picture, in seconds.
    static constexpr float kSwapSeconds = 1.2f;

    // The frames of a catalogue picture, or an empty list when its atlas cannot be loaded.
    static const PicFramesCache::Frames& framesOf(const PicInfo* info);
    // A new box showing the first of `frames`; with `tilt` the view is turned by `angle` plus a
    // random 1 to 18 degrees either way. The caller sets scale and position.
    static PicBox* create(const PicFramesCache::Frames& frames, bool tilt, float angle);

    // The first call makes the view; later calls swap to `frames` with the 1.2 s animation and
    // ignore `tilt` and `angle`.
    void setView(const PicFramesCache::Frames& frames, bool tilt, float angle);
    // Shows the frame at rest (`viewFrame`); in a coin level hides the view instead.
    void changeViewTexture();
    // Whether the touch lies in the view's frame rectangle, turned and scaled with the picture.
    [[nodiscard]] bool hitTest(const engine::Touch* touch) const;
    // Whether a design point lies in the view's frame rectangle.
    [[nodiscard]] bool hitTestPoint(engine::Vec2 worldPoint) const;
    // Shows the red wrong mark for 0.5 s from its first appearance.
    void showWrong();
    // Removes the wrong mark, if shown.
    void hideWrong();
    // Swings the view between -30 and +30 degrees until the view is swapped.
    void highLight();
    // Plays the picture's frames once, 0.2 s each.
    void playAnim();
    // Puts the box at `centre` and remembers it as the place a jostle returns it to.
    void placeAt(engine::Vec2 centre) {
        restPosition = centre;
        setPosition(centre);
    }
    // Where the box rests on the field.
    [[nodiscard]] engine::Vec2 getRestPosition() const { return restPosition; }
    // The frame the view shows at rest.
    [[nodiscard]] engine::SpriteFrame* getViewSprite() const { return viewFrame.get(); }

    // The picture's kinds record, or none.
    [[nodiscard]] PicKind* getKind() const { return kind.get(); }
    void setKind(PicKind* newKind) { kind = newKind; }
    // The catalogue entry shown.
    [[nodiscard]] PicInfo* getInfo() const { return info.get(); }
    void setInfo(PicInfo* newInfo) { info = newInfo; }
    // The sprite showing the picture, or none when it could not be made.
    [[nodiscard]] engine::Sprite* getView() const { return view.get(); }
    // The wrong mark while it is shown, or none.
    [[nodiscard]] engine::Sprite* getWrongMark() const { return wrongMark.get(); }

protected:
    PicBox() = default;
    ~PicBox() override;

private:
    // Makes the view from the first frame and gives it its turn.
    void makeView(bool tilt, float angle);
    // Runs the fade, spin and shrink of a swap, changing the frame at the smallest point.
    void runSwap();

    engine::RefPtr<PicKind> kind;
    engine::RefPtr<PicInfo> info;
    engine::RefPtr<engine::Sprite> view;
    engine::RefPtr<engine::Sprite> wrongMark;
    PicFramesCache::Frames frames;
    engine::RefPtr<engine::SpriteFrame> viewFrame;
    engine::Vec2 restPosition;
};
