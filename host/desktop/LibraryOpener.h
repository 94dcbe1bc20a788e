#pragma once

#include <thread>

namespace desktop {

// Opens the picture and font libraries on a thread of its own from the program's start, so
// that the dynamic loader's work for them overlaps SDL's video and GL start; their first users
// (the logo's picture, the first label) wait for it when it is not done yet.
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
