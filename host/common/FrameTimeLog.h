#pragma once

#include <cstdio>
#include <string>

namespace host {

// The `--frame-times` file of performance reports: one line a frame with when it ended
// (milliseconds of the system clock, comparable with a launcher's clock), how long its work took,
// its draw calls, the resident memory, the bytes of loaded textures and the running screen.
class FrameTimeLog {
public:
    // Opens `path` for writing and writes the column header; logs when it cannot.
    explicit FrameTimeLog(const std::string& path);
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Whether the file could be opened.
    [[nodiscard]] bool isOpen() const { return file_ != nullptr; }
    // Records the frame that just ended, whose work took `workMs`.
    void record(double workMs);

    // The class of the screen the director is showing: the running scene's first child (the
    // layer of a one-layer scene), else the scene itself; empty without a scene.
    static std::string runningScreen();
    // The resident memory of this process in kilobytes (0 where /proc cannot tell).
    static long residentKilobytes();

private:
    FILE* file_ = nullptr;
};

}  // namespace host
