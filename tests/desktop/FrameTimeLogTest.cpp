/*
 * Writes frame times to a temporary file and reads them back field by field, then tries a path
 * that cannot be opened. The log lives in an inner scope that ends before the reading, so the file
 * is complete by then.
 */
#include "FrameTimeLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Harness.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

TEST(FrameTimeLog, WritesOneLineAFrameWithTheClockTheWorkAndTheRunningScreen) {
    harness::Harness h;
    engine::Scene* scene = engine::Scene::create();
    // This layer, not the scene that holds it, is what the last column names.
    scene->addChild(engine::Layer::create());
    h.run(scene);
    h.frames(1);
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("frame-times-" + std::to_string(::getpid())))
            .string();
    const double before = std::chrono::duration<double, std::milli>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    {
        FrameTimeLog log(path);
        ASSERT_TRUE(log.isOpen());
        log.record(1.25);
        log.record(7.5);
    }
    std::ifstream file(path);
    std::string header, line;
    std::getline(file, header);
    EXPECT_EQ(header, "# end_ms work_ms draw_calls rss_kb texture_bytes screen");
    for (double work : {1.25, 7.5}) {
        ASSERT_TRUE(std::getline(file, line));
        std::istringstream fields(line);
        double endMs = 0, workMs = 0;
        long drawCalls = -1, residentKb = 0, textureBytes = -1;
        std::string screen;
        fields >> endMs >> workMs >> drawCalls >> residentKb >> textureBytes >> screen;
        // The millisecond below leaves room for rounding in the printed time, the minute above for
        // a slow machine.
        EXPECT_GE(endMs, before - 1);
        EXPECT_LT(endMs, before + 60000);
        EXPECT_DOUBLE_EQ(workMs, work);
        EXPECT_EQ(drawCalls, 0);  // the null renderer draws nothing
        EXPECT_GT(residentKb, 1000);
        EXPECT_GE(textureBytes, 0);
        EXPECT_EQ(screen, "engine::Layer");
    }
    // Two records give two lines after the header, so a third read has to fail.
    EXPECT_FALSE(std::getline(file, line));
    std::filesystem::remove(path);
}

TEST(FrameTimeLog, AFileThatCannotBeWrittenIsLogged) {
    harness::Harness h;
    FrameTimeLog log("/nonexistent-folder/frames.txt");
    EXPECT_FALSE(log.isOpen());
    // Recording without an open file has to pass quietly, since callers need not check isOpen()
    // first.
    log.record(1);
    EXPECT_TRUE(engine::Log::contains("cannot write the frame times to /nonexistent-folder"));
}

}  // namespace
}  // namespace host
