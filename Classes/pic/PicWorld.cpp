/*
 * Fills the field by sweeping a grid of 25-unit cells: each free cell draws a random picture,
 * turns it as its kind record permits, and keeps it if the footprint is unoccupied and inside the
 * field. The grid size and both layers come from initWorld, so place depends on it. The grid lives
 * only during place; afterwards the children of the picture layer are the record that the queries
 * and the kind search read. Scroll limits come from setDragRange, and until it is called they are
 * both 0.
 */
#include "pic/PicWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "level/StageConfig.h"
#include "pic/Cells.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicKindData.h"
#include "pic/RandomSign.h"
#include "pic/TrickPictures.h"
#include "player/SharedFunctions.h"
#include "player/UserData.h"

namespace {
// Scale of every picture on the field, which sets its footprint.
constexpr float kPictureScale = PicBox::kRestScale;

// How much wider the field is in a chapter, or in the ranked challenge.
float widthFactor() {
    // Ranked mode is tested first, so there the chapter has no influence on the width.
    if (StageConfig::getInstance()->gameMode == ModeRanked) return 2.0f;
    const int chapter = UserData::getInstance()->getBigLevel();
    if (chapter <= 3) return 1.0f;
    if (chapter <= 5) return 1.05f;
    if (chapter <= 7) return 1.1f;
    return 1.15f;
}

// Cells a picture side of `units` covers at field scale.
int cellsFor(float units) {
    const float scaled = units * kPictureScale;
    // Rounds up, because a partly covered cell must count as taken: a scaled side of 60 units
    // gives 2.4 and therefore 3 cells. Rounding down would let neighbours overlap.
    return static_cast<int>(std::ceil(static_cast<double>(scaled) / PicWorld::kCellSize));
}
}  // namespace

PicWorld* PicWorld::create(int width, int height, int marginUnits) {
    auto* world = new PicWorld();
    if (!world->initWorld(width, height, marginUnits)) {
        world->release();
        return nullptr;
    }
    return engine::autoreleased(world);
}

PicWorld::~PicWorld() {
    // An effect can outlive the field if something else still holds it. Clearing its pointer makes
    // a later removeEffect skip the call into the destroyed field.
    for (auto& effect : effects) effect->setWorld(nullptr);
}

bool PicWorld::initWorld(int width, int height, int marginUnits) {
    if (!init()) return false;
    worldWidth = static_cast<int>(static_cast<float>(width) * widthFactor());
    // The margin is taken off at both top and bottom, and the divisions below drop any partial
    // cell. A height of 640 with margin 40 leaves 560 units and 22 rows; the last 10 units get no
    // cells.
    worldHeight = height - 2 * marginUnits;
    margin = marginUnits;
    rows = worldHeight / kCellSize;
    cols = worldWidth / kCellSize;
    cellCount = cols * rows;

    picsLayer = engine::Layer::create();
    ENGINE_ASSERT(picsLayer, "pics NULL");
    if (!picsLayer) return false;
    picsLayer->setPosition(0, static_cast<float>(margin));
    addChild(picsLayer);
    effectLayer = engine::Node::create();
    // Same origin as the picture layer, so a point means the same place in both.
    effectLayer->setPosition(picsLayer->getPosition());
    addChild(effectLayer);
    setTouchEnabled(true);
    return true;
}

void PicWorld::place() {
    Cells cells;
    cells.init(static_cast<uint32_t>(cellCount));
    // Declared outside the sweeps, so the cap on special pictures holds for the whole field. A
    // cell whose draw did not fit gets another draw in the next sweep.
    std::map<std::string, int> specialDraws;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        for (int i = 0; i < cellCount; ++i) {
            if (!cells.getCellAt(static_cast<uint32_t>(i)))
                putRandomPicture(cells, i, specialDraws);
        }
    }
}

void PicWorld::putRandomPicture(Cells& cells, int index, std::map<std::string, int>& specialDraws) {
    PicData* catalogue = PicData::getInstance();
    const bool coinField = StageConfig::getInstance()->gameMode == ModeCoinBonus;
    PicInfo* info = coinField ? catalogue->anySPPicInfo() : catalogue->anyPicInfo();
    if (!info) return;
    // Counts draws, not placements: a special picture that did not fit still uses up one of its
    // three chances. The coin field is exempt.
    if (!coinField && isSpecialName(info->name) && ++specialDraws[info->name] > kSpecialCap) return;

    PicKind* kind = PicKindData::getInstance()->getKind(info->key);
    const auto width = static_cast<float>(info->width);
    const auto height = static_cast<float>(info->height);
    if (!kind) {
        tryPutBox(cells, index, info, width, height, nullptr, true,
                  static_cast<float>(getRandomInt(0, 180)));
        return;
    }
    // The footprint is passed as it lies after turning: an 80 x 40 picture given a quarter turn
    // claims 40 x 80. A half turn keeps the sides as they are. A type outside these cases places
    // nothing.
    switch (kind->getRotaType()) {
        case RotaNone:
            tryPutBox(cells, index, info, width, height, kind, false, 0);
            break;
        case RotaQuarter:
            tryPutBox(cells, index, info, height, width, kind, true, 90 * randomSign());
            break;
        case RotaUpright:
            tryPutBox(cells, index, info, width, height, kind, true, 0);
            break;
        case RotaQuarterOrHalf:
            // The half turn is tried only when the quarter-turned footprint is refused.
            if (tryPutBox(cells, index, info, height, width, kind, true, 90 * randomSign())) break;
            tryPutBox(cells, index, info, width, height, kind, true, 180 * randomSign());
            break;
    }
}

bool PicWorld::tryPutBox(Cells& cells, int index, PicInfo* info, float width, float height,
                         PicKind* kind, bool tilt, float angle) {
    const int footCols = cellsFor(width);
    const int footRows = cellsFor(height);
    for (int r = 0; r < footRows; ++r) {
        for (int c = 0; c < footCols; ++c) {
            // Past the right edge this index wraps into the next row: with 10 columns, cell 9 plus
            // one column is cell 10. That is why the width is tested again in units below.
            const int cell = index + r * cols + c;
            if (cell >= cellCount || cells.getCellAt(static_cast<uint32_t>(cell))) return false;
        }
    }
    const auto x = static_cast<float>((index % cols) * kCellSize);
    const auto y = static_cast<float>((index / cols) * kCellSize);
    if (x + kPictureScale * width > static_cast<float>(worldWidth) ||
        y + kPictureScale * height > static_cast<float>(worldHeight)) {
        return false;
    }
    // Cells are marked only after both tests have passed, so a refused picture leaves the grid
    // unchanged.
    for (int r = 0; r < footRows; ++r) {
        cells.setCellAt(true, static_cast<uint32_t>(index + r * cols),
                        static_cast<uint32_t>(footCols));
    }

    PicBox* box = PicBox::create(PicBox::framesOf(info), tilt, angle);
    box->setScale(kPictureScale);
    box->placeAt({x + width / 2, y + height / 2});
    box->setKind(kind);
    box->setInfo(info);
    picsLayer->addChild(box);
    return true;
}

std::vector<PicBox*> PicWorld::getBoxes() const {
    std::vector<PicBox*> boxes;
    for (const auto& child : picsLayer->getChildren()) {
        if (auto* box = dynamic_cast<PicBox*>(child.get())) boxes.push_back(box);
    }
    return boxes;
}

std::map<std::string, int> PicWorld::getKindsInWorld() const {
    std::map<std::string, int> counts;
    for (PicBox* box : getBoxes()) {
        // Pictures without a kind record are left out, and a picture listing two kinds adds to
        // both counts.
        if (!box->getKind()) continue;
        for (const std::string& name : box->getKind()->allKinds()) ++counts[name];
    }
    return counts;
}

void PicWorld::locatePicByKind(const std::string& kindName) {
    for (PicBox* box : getBoxes()) {
        if (!box->getKind() || !box->getKind()->isMe(kindName)) continue;
        // Centres the picture in the window, then clamps. With a window of 800 and a field of
        // 2000, a picture at x 900 gives -500, while one at 1900 gives -1500 and is held at -1200.
        float target = static_cast<float>(dragRange / 2) - box->getPositionX();
        target = std::min(std::max(target, minX), maxX);
        // A spring-back in progress would carry the field on, away from the picture shown.
        stopSpringBack();
        // Stopping the actions also drops the callback that would have cleared this flag.
        isBouncing = false;
        setPicsX(target);
        countScroll();
        box->highLight();
        return;
    }
}

void PicWorld::setDragRange(int range) {
    // A window of 800 on a field of 2000 allows x from -1200 to 0, and a drag may overshoot either
    // end by 200.
    dragRange = range;
    minX = static_cast<float>(dragRange - worldWidth);
    maxX = 0;
    overDrag = static_cast<float>(dragRange) * 0.25f;
    setContentSize({static_cast<float>(dragRange), static_cast<float>(worldHeight)});
    touchRect = engine::Rect(0, static_cast<float>(margin), static_cast<float>(dragRange),
                             static_cast<float>(worldHeight));
}

void PicWorld::setPicsX(float x) {
    picsLayer->setPosition(x, picsLayer->getPositionY());
    effectLayer->setPosition(x, effectLayer->getPositionY());
}

// Drops the list's reference, so a caller that goes on using the effect must hold its own.
void PicWorld::forgetEffect(PicWorldEffect* effect) {
    std::erase_if(effects, [effect](const auto& listed) { return listed.get() == effect; });
}
