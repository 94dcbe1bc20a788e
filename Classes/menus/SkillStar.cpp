/*
 * Uses menu items purely as two-state pictures: unselected is an unlit star, selected a lit one.
 * The level is stored nowhere else, so setSkillLevel writes the selected flags and litStars counts
 * them back, both finding the stars by the tags init gives them.
 */
#include "menus/SkillStar.h"

#include "engine/ui/MenuItemImage.h"

SkillStar* SkillStar::create() {
    auto* row = new SkillStar();
    row->autorelease();
    return row->init() ? row : nullptr;
}

bool SkillStar::init() {
    if (!Layer::init()) return false;
    stars_ = engine::Menu::create();
    for (int tag = 1; tag <= kStarCount; ++tag) {
        auto* star = engine::MenuItemImage::create("UI/star0.png", "UI/star1.png");
        if (!star) return false;
        star->setEnabled(false);
        stars_->addChild(star, 0, tag);
    }
    stars_->alignItemsHorizontallyWithPadding(7);
    addChild(stars_);
    return true;
}

void SkillStar::setSkillLevel(int level) {
    for (int tag = 1; tag <= kStarCount; ++tag) {
        auto* star = dynamic_cast<engine::MenuItem*>(stars_->getChildByTag(tag));
        if (!star) continue;
        // Level 4 selects tags 1 to 4 and unselects 5 and 6, so lowering the level also works.
        if (tag <= level) {
            star->selected();
        } else {
            star->unselected();
        }
    }
}

int SkillStar::litStars() const {
    int lit = 0;
    for (int tag = 1; tag <= kStarCount; ++tag) {
        auto* star = dynamic_cast<engine::MenuItem*>(stars_->getChildByTag(tag));
        if (star && star->isSelected()) ++lit;
    }
    return lit;
}
