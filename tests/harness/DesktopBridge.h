#pragma once
// The desktop host bridge for tests of screens that talk to the host: its dialogs answer from
// `answers` and its leaderboard lives in the test's writable folder.
#include <memory>
#include <utility>

#include "DesktopHostBridge.h"
#include "Harness.h"
#include "HostAnswers.h"
#include "HostBridge.h"

namespace harness {

// Installs the bridge as the game's host and returns it, for the test to read its calls; the
// test installs null again when it ends.
inline desktop::DesktopHostBridge* installDesktopBridge(
    const Harness& h,
    std::unique_ptr<desktop::ScriptedAnswers> answers =
        std::make_unique<desktop::ScriptedAnswers>(),
    desktop::DesktopHostBridge::NativeCallbacks callbacks = {}) {
    auto bridge = std::make_unique<desktop::DesktopHostBridge>(
        std::move(answers), (h.writableFolder() / "board.txt").string(), std::move(callbacks));
    desktop::DesktopHostBridge* installed = bridge.get();
    HostBridge::install(std::move(bridge));
    return installed;
}

}  // namespace harness
