/*
 * Writes a plain text table with one row a frame, through a FILE that stays open for the life of
 * the object. The constructor empties the file and writes the header, record() appends rows, and
 * the destructor closes it. When the file could not be opened, file_ is null and the later calls
 * do nothing.
 */
#include "FrameTimeLog.h"

#include <cxxabi.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the pointer must release it with std::free and
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : mangled;
}

}  // namespace

FrameTimeLog::FrameTimeLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) {
        engine::Log::write("cannot write the frame times to %s", path.c_str());
        return;
    }
    std::fprintf(file_, "# end_ms work_ms draw_calls rss_kb texture_bytes screen\n");
}

FrameTimeLog::~FrameTimeLog() {
    if (file_) std::fclose(file_);
}

void FrameTimeLog::record(double workMs) {
    if (!file_) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double endMs = std::chrono::duration<double, std::milli>(now).count();
    const engine::Renderer* renderer = engine::Director::getInstance().getRenderer();
    // The screen comes last, so an empty name leaves the five numbers in their columns.
    std::fprintf(file_, "%.3f %.3f %d %ld %zu %s\n", endMs, workMs,
                 renderer ? renderer->lastDrawCalls() : 0, residentKilobytes(),
                 engine::TextureCache::getInstance().textureBytes(), runningScreen().c_str());
}

long FrameTimeLog::residentKilobytes() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    // statm counts pages: with 4096-byte pages, 2500 resident pages give 2500 * 4 = 10000 kB.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

std::string FrameTimeLog::runningScreen() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return {};
    const auto& children = scene->getChildren();
    return children.empty() ? className(*scene) : className(*children.front());
}

}  // namespace host
