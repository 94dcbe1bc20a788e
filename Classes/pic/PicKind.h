#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

// How a picture may be turned when it is placed on the field.
enum PicRotaType : int {
    // Never turned.
    RotaNone = 0,
    // A quarter turn either way, plus a small random tilt.
    RotaQuarter = 1,
    // Upright, with a small random tilt.
    RotaUpright = 2,
    // A quarter turn either way if it fits, otherwise a half turn; plus a small tilt.
    RotaQuarterOrHalf = 3,
};

// The kinds one picture belongs to and its rotation type: what a target asks for and how the
// picture is placed.
class PicKind : public engine::Ref {
public:
    // A new autoreleased record without kinds and with rotation type 0.
    static PicKind* create();

    // Appends a sure kind unless it is already listed as sure.
    void addSure(const std::string& name);
    // Appends an unsure kind unless it is already listed as unsure.
    void addUnsure(const std::string& name);
    // Whether `name` is one of the sure or unsure kinds (exact, case-sensitive).
    [[nodiscard]] bool isMe(const std::string& name) const;
    // The sure kinds in order followed by the unsure kinds in order.
    [[nodiscard]] std::vector<std::string> allKinds() const;

    // The rotation type.
    [[nodiscard]] PicRotaType getRotaType() const { return rotaType; }
    // Sets the rotation type, clamped to 0..3.
    void setRotaType(int type);

    // The sure kinds, in order.
    [[nodiscard]] const std::vector<std::string>& getSureKinds() const { return sureKinds; }
    // The unsure kinds, in order.
    [[nodiscard]] const std::vector<std::string>& getUnsureKinds() const { return unsureKinds; }

private:
    PicKind() = default;
    std::vector<std::string> sureKinds;
    std::vector<std::string> unsureKinds;
    PicRotaType rotaType = RotaNone;
};
