#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

class GameScene;
class PicBox;
class PicWorld;

namespace recorder {

// Finds pictures on a game's field the way a player does: the wanted picture nearest the
// middle of the screen, the field dragged to bring it into view, a tap where a touch presses
// it and no button is in the way. Each gesture is one line of the desktop host's input-script
// format, played at once through `perform`, so the next plan sees the field as it now stands.
class TapPlanner {
public:
    // Plays one script line (and records it, when recording).
    using Perform = std::function<void(const std::string& line)>;
    // Whether a picture is one to tap.
    using Wanted = std::function<bool(PicBox*)>;

    explicit TapPlanner(Perform perform) : perform_(std::move(perform)) {}

    // A picture that `wanted` accepts and the point where a tap presses it, once in view.
    struct Reached {
        PicBox* box;
        engine::Vec2 at;
    };
    // Drags the field towards the nearest picture that `wanted` accepts until one is in view
    // where a tap would press it; that picture and the point, or none.
    [[nodiscard]] std::optional<Reached> reachPicture(GameScene* game, const Wanted& wanted) const;
    // Taps the picture reachPicture brings into view; the picture tapped, or none.
    PicBox* tapPicture(GameScene* game, const Wanted& wanted) const;

    // The design point at the centre of a picture on the field.
    static engine::Vec2 screenPointOf(const PicBox* box);
    // The picture a touch at a design point presses: the first in placement order.
    static PicBox* firstBoxAt(const PicWorld* world, engine::Vec2 point);
    // Whether a tap at a design point reaches the field: inside its touchable band and on no
    // button of the running scene.
    static bool reachesField(const GameScene* game, engine::Vec2 at);
    // Where a tap presses a picture (its centre, a little off it, or across its frame where no
    // neighbour covers it), if it is in view.
    static std::optional<engine::Vec2> pressPointOf(const GameScene* game, PicBox* box);
    // "X Y" with the precision of a script.
    static std::string coordinates(engine::Vec2 at);
    // Whether a picture's kind accepts the kind name of a listed target.
    static bool matchesTarget(const GameScene* game, const PicBox* box);
    // Whether a picture is one of the five special pictures.
    static bool isSpecial(const PicBox* box);

private:
    Perform perform_;
};

}  // namespace recorder
