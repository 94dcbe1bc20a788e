#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "pic/PicWorldEffect.h"

class Cells;
class PicBox;
class PicInfo;
class PicKind;
class TransPoint;

// The play field: a layer much wider than the screen, filled once with small pictures on an
// occupancy grid, that the player drags sideways and taps. It reports taps on pictures to its
// click handler and offers the game the queries, the slow-down, the picture swap and the dirt
// and smoke effects that the rules use.
class PicWorld : public engine::Layer {
public:
    // Side of one occupancy cell, in layout units.
    static constexpr int kCellSize = 25;
    // Number of sweeps over the grid while filling.
    static constexpr int kSweeps = 5;
    // Draws of one special picture per field that may lead to a placement.
    static constexpr int kSpecialCap = 3;
    // Sideways movement, in units, above which a touch is a drag instead of a tap.
    static constexpr int kTapSlop = 10;
    // Seconds the field takes to spring back after an overshoot.
    static constexpr float kSpringSeconds = 0.5f;
    // Scroll speed factor while the field is slowed.
    static constexpr float kSlowSpeed = 0.2f;

    // What the click handler is called with: the tapped picture.
    using ClickHandler = std::function<void(PicBox*)>;

    // A field `width` x `height` (the width widened by chapter and mode) whose pictures start
    // `margin` above its bottom, with touch handling on; null when it cannot be built.
    static PicWorld* create(int width, int height, int margin);

    // Fills the field with pictures; called once per game.
    void place();
    // Tries to put `info` with its footprint (`width` x `height` before scaling) starting at
    // cell `index`; true when the picture was placed.
    bool tryPutBox(Cells& cells, int index, PicInfo* info, float width, float height, PicKind* kind,
                   bool tilt, float angle);
    // Kind name -> number of pictures on the field that list it.
    [[nodiscard]] std::map<std::string, int> getKindsInWorld() const;
    // Scrolls to and highlights the first picture of a kind; nothing when there is none.
    void locatePicByKind(const std::string& kindName);

    // Sets the width of the visible window onto the field and the limits that follow from it.
    void setDragRange(int range);
    // Stores the operation called with a tapped picture.
    void setClickHandler(ClickHandler handler) { clickHandler = std::move(handler); }
    // Binds the click handler to a member operation of `target` (a virtual one reaches the
    // override).
    template <typename Target>
    void setClickHandler(Target* target, void (Target::*operation)(PicBox*)) {
        clickHandler = [target, operation](PicBox* box) { (target->*operation)(box); };
    }

    // A finger went down: presses the picture under it, or jostles the pictures around it.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    // The finger moved: scrolls the field sideways and decides between tap and drag.
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    // The finger lifted: clicks the pressed picture after a tap, springs back after an overshoot.
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // The touch was taken away: ends like a lift (the field springs back or its move is
    // counted), but nothing is clicked and a pressed picture goes back to rest.
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The end of a spring-back: the move is counted into the scroll offset.
    void picsMoveCallback();
    // Shows the ring at a point of the effect layer.
    void showCircle(float x, float y);

    // Slows the scrolling for skill 5's seconds (less for characters 1 and 4).
    void moveSlow();
    // Back to normal scrolling at once.
    void moveNormal();
    // The slow-down's once-a-second check.
    void checkShitTime(float dt);
    // Swaps a picture for another of the same size class with the 1.2 s animation; a picture
    // with no partner stays, with a log line.
    void changePicBox(PicBox* box);
    // The same after `delay` seconds.
    void changePicBoxDelay(PicBox* box, float delay);
    // A dirt spot at a point of the effect layer, lasting as long as the slow-down.
    void showShitEffect(TransPoint* point);
    // A cloud of smoke at a point of the effect layer, lasting 10 s (8 s with character 1).
    void showBombEffect(TransPoint* point);
    // A dirt spot after `delay` seconds.
    void showShitEffectDelay(engine::Vec2 point, float delay);
    // A cloud of smoke after `delay` seconds.
    void showBombEffectDelay(engine::Vec2 point, float delay);
    // Drops an effect from the list of effects alive.
    void forgetEffect(PicWorldEffect* effect);

    // Width of the field, in layout units.
    [[nodiscard]] int getWorldWidth() const { return worldWidth; }
    // Height of the field.
    [[nodiscard]] int getWorldHeight() const { return worldHeight; }
    // Distance from the layer's bottom to the field's bottom.
    [[nodiscard]] int getMargin() const { return margin; }
    // Columns and rows of the occupancy grid.
    [[nodiscard]] int getCols() const { return cols; }
    [[nodiscard]] int getRows() const { return rows; }
    // The layer holding every picture box, in placement order.
    [[nodiscard]] engine::Layer* getPicsLayer() const { return picsLayer.get(); }
    // The node that scrolls with the pictures and holds the ring, the effects and animations.
    [[nodiscard]] engine::Node* getEffectLayer() const { return effectLayer.get(); }
    // The dirt spots and smoke clouds alive.
    [[nodiscard]] const std::vector<engine::RefPtr<PicWorldEffect>>& getEffects() const {
        return effects;
    }
    // Every picture box on the field, in placement order.
    [[nodiscard]] std::vector<PicBox*> getBoxes() const;
    // Sum of all completed horizontal moves of the pictures since the field was made.
    [[nodiscard]] float getScrollOffset() const { return scrollOffset; }
    // Scroll speed factor: 1.0 normally, 0.2 while slowed.
    [[nodiscard]] float getMoveSpeed() const { return moveSpeed; }
    // Seconds of slow-down left.
    [[nodiscard]] float getSlowTime() const { return slowTime; }
    // Leftmost and rightmost allowed x of the pictures.
    [[nodiscard]] float getMinX() const { return minX; }
    [[nodiscard]] float getMaxX() const { return maxX; }
    // The picture pressed by the current touch, or none.
    [[nodiscard]] PicBox* getSelectedBox() const { return selectedBox.get(); }
    // Whether the current touch is a drag.
    [[nodiscard]] bool getIsDragging() const { return isDragging; }
    // Whether the field is springing back after an overshoot.
    [[nodiscard]] bool getIsBouncing() const { return isBouncing; }
    // The touch ring, once it has been shown.
    [[nodiscard]] engine::Sprite* getFindCircle() const { return findCircle.get(); }

protected:
    PicWorld() = default;
    ~PicWorld() override;
    // Sizes the field, makes its two scrolling layers and turns touch handling on.
    bool initWorld(int width, int height, int marginUnits);

private:
    // Draws and turns a picture for free cell `index` and tries to put it there.
    void putRandomPicture(Cells& cells, int index, std::map<std::string, int>& specialDraws);
    // Whether a field point lies in the touchable window.
    [[nodiscard]] bool inTouchRect(engine::Vec2 fieldPoint) const;
    // A touch in the field's own coordinates.
    [[nodiscard]] engine::Vec2 fieldPointOf(const engine::Touch* touch) const;
    // The followed finger among `touches`, or null when it is not among them.
    [[nodiscard]] engine::Touch* followedIn(const std::vector<engine::Touch*>& touches) const;
    // Moves the pictures and the effect layer to `x` together.
    void setPicsX(float x);
    // Moves the pictures back to a scroll limit in 0.5 s after an overshooting drag.
    void springBack(float limit);
    // Cuts a spring-back short where the field stands.
    void stopSpringBack();
    // The end of the followed finger's gesture: the field springs back from past its ends, or
    // its move is counted.
    void endGesture();
    // The same, without the click: a pressed picture goes back to rest.
    void cancelGesture();
    // Adds the move of the pictures since it was last counted to the scroll offset.
    void countScroll();
    // Nearby pictures jostle away from an empty tap at a design point.
    void jostle(engine::Vec2 worldPoint);
    // Puts a pressed picture back at rest scale and forgets it.
    void releaseSelectedBox();
    // Lists and shows an effect at a point of the effect layer.
    void addEffect(PicWorldEffect* effect, TransPoint* point, float duration);
    // Runs `call` on the field after `delay` seconds.
    void runLater(float delay, std::function<void()> call);

    int worldWidth = 0;
    int worldHeight = 0;
    int margin = 0;
    int cols = 0;
    int rows = 0;
    int cellCount = 0;
    engine::RefPtr<engine::Layer> picsLayer;
    engine::RefPtr<engine::Node> effectLayer;
    std::vector<engine::RefPtr<PicWorldEffect>> effects;

    int dragRange = 0;
    float minX = 0;
    float maxX = 0;
    float overDrag = 0;
    engine::Rect touchRect;
    float moveSpeed = 1.0f;
    float slowTime = 0;
    float touchStartX = 0;
    float lastTouchX = 0;
    float startPicsX = 0;
    float scrollOffset = 0;
    bool isDragging = false;
    bool isBouncing = false;
    // Whether the touch in progress began inside the touchable window.
    bool touchInside = false;
    // The finger the field follows while `touchInside`: the latest to go down on the field.
    // Fingers that went down elsewhere (on the other half of a versus match) are not heard.
    int followedTouch = 0;
    engine::RefPtr<PicBox> selectedBox;
    engine::RefPtr<engine::Sprite> findCircle;
    ClickHandler clickHandler;
};
