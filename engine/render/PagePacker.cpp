/*
 * Divides a page into shelves stacked from y 0 downwards, each with a list of free horizontal
 * runs. Allocating cuts a piece off the left of a run, and releasing puts it back. The runs of a
 * shelf stay sorted by x and never touch each other, which is what lets a fully free shelf be
 * recognised by its single full-width run.
 */
#include "engine/render/PagePacker.h"

#include <algorithm>

namespace engine {

PagePacker::PagePacker(int width, int height) : width_(width), height_(height) {}

std::optional<int> PagePacker::takeRun(Shelf& shelf, int width) {
    for (auto run = shelf.free.begin(); run != shelf.free.end(); ++run) {
        if (run->width < width) continue;
        const int x = run->x;
        run->x += width;
        run->width -= width;
        // A used-up run is removed, so no run of width 0 stays in the list.
        if (run->width == 0) shelf.free.erase(run);
        return x;
    }
    return std::nullopt;
}

std::optional<PagePacker::Place> PagePacker::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    // The lowest shelf it fits on without wasting more than half of the shelf's height; then a
    // new shelf; then any shelf high enough, when the page is full.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // A height of 10 accepts shelves 10 to 20 high here; a shelf of 40 is left for the last
        // pass.
        const bool fits = shelf.height >= height && shelf.height <= 2 * height;
        const bool hasRun = std::any_of(shelf.free.begin(), shelf.free.end(),
                                        [width](const Run& run) { return run.width >= width; });
        if (fits && hasRun && (!best || shelf.height < best->height)) best = &shelf;
    }
    const int usedHeight = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (!best && usedHeight + height <= height_) {
        shelves_.push_back({usedHeight, height, {{0, width_}}});
        best = &shelves_.back();
    }
    for (auto shelf = shelves_.begin(); !best && shelf != shelves_.end(); ++shelf) {
        if (shelf->height >= height) {
            if (auto x = takeRun(*shelf, width)) {
                ++inUse_;
                return Place{*x, shelf->y};
            }
        }
    }
    if (!best) return std::nullopt;
    // A run wide enough is certain: the search checked for one, or the shelf is new and as wide as
    // the page.
    const std::optional<int> x = takeRun(*best, width);
    ++inUse_;
    return Place{*x, best->y};
}

// The width must be the one allocated, since the packer keeps no record of pieces handed out. A
// `y` that matches no shelf is ignored.
void PagePacker::release(Place place, int width) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                              [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == shelves_.end()) return;
    --inUse_;
    // Put back in order along the shelf, joined with free neighbours.
    auto after = std::find_if(shelf->free.begin(), shelf->free.end(),
                              [&](const Run& run) { return run.x > place.x; });
    // With free runs 0-20 and 50-100, releasing x 20, width 30 first joins the right neighbour
    // into 20-100, then the left one into 0-100.
    auto run = shelf->free.insert(after, {place.x, width});
    if (auto next = run + 1; next != shelf->free.end() && run->x + run->width == next->x) {
        run->width += next->width;
        run = shelf->free.erase(next) - 1;
    }
    if (run != shelf->free.begin()) {
        if (auto previous = run - 1; previous->x + previous->width == run->x) {
            previous->width += run->width;
            shelf->free.erase(run);
        }
    }
    closeEmptyShelvesAtTheEnd();
}

// Only the last shelf can close, because new shelves start below it. An empty shelf higher up
// keeps its height until those beneath it have gone, and the loop then closes it too.
void PagePacker::closeEmptyShelvesAtTheEnd() {
    while (!shelves_.empty() && shelves_.back().free.size() == 1 &&
           shelves_.back().free.front().width == width_) {
        shelves_.pop_back();
    }
}

}  // namespace engine
