/*
 * Sets up the table view for the derived lists and gives them helpers to fill and update cells. A
 * derived list adds the children of a new cell with addPicture and addText, then changes them by
 * tag with the show helpers whenever the cell is used for a row. The add helpers return null and
 * the show helpers do nothing when a part is missing, so a lost picture costs only that part of
 * the row.
 */
#include "menus/ListPatternLayer.h"

#include "GameFont.h"
#include "engine/render/TextureCache.h"

void ListPatternLayer::tableCellHighlight(engine::TableView* /*table*/,
                                          engine::TableViewCell* cell) {
    cell->setScale(kHighlightScale);
}

void ListPatternLayer::tableCellUnhighlight(engine::TableView* /*table*/,
                                            engine::TableViewCell* cell) {
    cell->setScale(kCellScale);
}

// Calls back into the derived class through reloadData, so whatever its row methods read must be
// ready before this is called.
bool ListPatternLayer::initList(engine::Size viewSize, engine::Vec2 position, int tag) {
    if (!Layer::init()) return false;
    table_ = CustomTableView::create(this, viewSize);
    if (!table_) return false;
    table_->setDirection(engine::ScrollDirection::Vertical);
    table_->setPosition(position);
    table_->setDelegate(this);
    // Direction, delegate and fill order are set before the rows are loaded, so the first layout
    // already uses them.
    table_->setVerticalFillOrder(engine::VerticalFillOrder::TopDown);
    addChild(table_, 0, tag);
    table_->reloadData();
    return true;
}

engine::Sprite* ListPatternLayer::addPicture(engine::Node* cell, const std::string& file,
                                             float scale, engine::Vec2 at, int tag) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) return nullptr;
    // With this anchor, `at` is the lower-left corner at any scale, so changing the scale does not
    // move that corner.
    picture->setAnchorPoint({0, 0});
    picture->setScale(scale);
    picture->setPosition(at);
    cell->addChild(picture, 0, tag);
    return picture;
}

engine::Label* ListPatternLayer::addText(engine::Node* cell, const std::string& text,
                                         const TextLook& look, engine::Vec2 at, int tag) {
    engine::Label* label = engine::Label::create(text, kGameFont, look.fontSize, look.box,
                                                 look.horizontal, look.vertical);
    if (!label) return nullptr;
    label->setColor(look.color);
    label->setAnchorPoint({0, 0});
    label->setScale(look.scale);
    label->setPosition(at);
    cell->addChild(label, 0, tag);
    return label;
}

void ListPatternLayer::showPicture(const engine::Node* cell, int tag, const std::string& file) {
    // The cast also covers a tag that belongs to a child of another class: it gives null and the
    // cell stays as it is.
    if (auto* picture = dynamic_cast<engine::Sprite*>(cell->getChildByTag(tag))) {
        picture->setTexture(engine::TextureCache::getInstance().addImage(file));
    }
}

void ListPatternLayer::showText(const engine::Node* cell, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(tag))) {
        label->setString(text);
    }
}

// Works on a child of any class, as visibility belongs to the node itself.
void ListPatternLayer::showChild(const engine::Node* cell, int tag, bool visible) {
    if (engine::Node* child = cell->getChildByTag(tag)) child->setVisible(visible);
}
