#pragma once
// The desktop host bridge for tests of screens that talk to the host: its dialogs answer from
// `answers` and its leaderboard lives in the test's writable folder.
#include <memory>
#include <utility>

#include "Harness.h"
#include "HostAnswers.h"
#include "HostBridge.h"
#include "LocalHostBridge.h"

namespace harness {

// Installs the bridge as the game's host and returns it, for the test to read its calls; the
// test installs null again when it ends.
inline host::LocalHostBridge* installDesktopBridge(
    const Harness& h,
    std::unique_ptr<host::ScriptedAnswers> answers = std::make_unique<host::ScriptedAnswers>(),
    host::LocalHostBridge::NativeCallbacks callbacks = {}) {
    auto bridge = std::make_unique<host::LocalHostBridge>(
        std::move(answers), (h.writableFolder() / "board.txt").string(), std::move(callbacks));
    host::LocalHostBridge* installed = bridge.get();
    HostBridge::install(std::move(bridge));
    return installed;
}

}  // namespace harness
