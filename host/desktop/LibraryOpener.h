#pragma once

#include <thread>

namespace desktop {

// Opens the picture and font libraries on a thread of its own, started as the window's GL
// context is being made, so that the dynamic loader's work for them overlaps it; their first
// users (the logo's picture, the first label) wait for it when it is not done yet. Started at
// the program's start instead, it would hold the loader's lock while SDL's video start opens
// the X libraries, and delay that.
class LibraryOpener {
public:
    LibraryOpener();
    // Waits for the thread.
    ~LibraryOpener();
    LibraryOpener(const LibraryOpener&) = delete;
    LibraryOpener& operator=(const LibraryOpener&) = delete;

private:
    std::thread thread_;
};

}  // namespace desktop
