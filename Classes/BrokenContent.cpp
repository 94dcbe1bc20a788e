#include "BrokenContent.h"

#include "AppDelegate.h"
#include "engine/core/Log.h"
#include "engine/services/MessageBox.h"

namespace {

std::string& firstReport() {
    static auto* report = new std::string();
    return *report;
}

}  // namespace

void BrokenContent::stop(const std::string& file, const std::string& problem) {
    const std::string report = file + ": " + problem;
    engine::Log::write("content broken, the game stops: %s", report.c_str());
    if (!firstReport().empty()) return;
    firstReport() = report;
    // The string table may be the broken file, so the player's text is not taken from it.
    engine::MessageBox::show("游戏文件缺失或损坏，游戏无法继续，请重新安装。\n" + report,
                             "游戏文件损坏");
    stopApp(kExitContentMissing);
}

const std::string& BrokenContent::report() {
    return firstReport();
}

void BrokenContent::clear() {
    firstReport().clear();
}
