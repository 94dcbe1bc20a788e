#pragma once

#include <optional>
#include <vector>

namespace engine {

// Hands out rectangles of a page (shelves of rows, each as high as the first rectangle put on
// it) and takes them back: a freed rectangle is reused by one of its height or less, and a shelf
// left empty at the bottom of the used part is closed, so steady churn does not grow the page.
class PagePacker {
public:
    // The top-left corner of a rectangle handed out.
    struct Place {
        int x = 0;
        int y = 0;
    };

    PagePacker(int width, int height);

    // A free `width` x `height` rectangle, or none when the page has no room for it.
    [[nodiscard]] std::optional<Place> allocate(int width, int height);
    // Gives back the rectangle of `width` handed out at `place`.
    void release(Place place, int width);
    // Whether no rectangle is handed out.
    [[nodiscard]] bool empty() const { return inUse_ == 0; }

private:
    // A free run of a shelf: from `x`, `width` wide.
    struct Run {
        int x = 0;
        int width = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        std::vector<Run> free;
    };

    // Takes `width` from the first free run of `shelf` that is wide enough; none when no run is.
    [[nodiscard]] static std::optional<int> takeRun(Shelf& shelf, int width);
    void closeEmptyShelvesAtTheEnd();

    int width_;
    int height_;
    std::vector<Shelf> shelves_;
    int inUse_ = 0;
};

}  // namespace engine
