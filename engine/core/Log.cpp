/*
 * Turns printf-style messages into lines and passes them to record(), which hands each one to the
 * sink before storing it. Sink, stored lines and mutex live in one process-wide LogState.
 * Assertion messages take the same path through write() and writeV().
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kMaxRecordedLines = 10000;

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    LogSink sink = &Log::writeToStderr;
};

// Created on first use and never destroyed, so logging from a static destructor still finds it.
LogState& state() {
    static LogState* instance = new LogState();
    return *instance;
}

void record(std::string line) {
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    // The sink runs with the non-recursive mutex held, so it must not call back into the log.
    if (log.sink) log.sink(line);
    // At 10000 lines the erase leaves 9999 and the append below restores 10000.
    if (log.lines.size() >= kMaxRecordedLines) log.lines.erase(log.lines.begin());
    log.lines.push_back(std::move(line));
}

}  // namespace

void Log::write(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeV(format, arguments);
    va_end(arguments);
}

void Log::writeV(const char* format, va_list arguments) {
    va_list measuring;
    // Measuring uses up a va_list, so it works on a copy and `arguments` stays fresh for the
    // second pass.
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        record(format);
        return;
    }
    std::string line(static_cast<std::size_t>(length), '\0');
    // The measured length excludes the terminator: "ab" gives 2, and size() + 1 lets the null land
    // in the string's own terminator slot.
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    record(std::move(line));
}

void Log::assertionFailed(const char* message, const char* file, int line) {
    write("assertion failed: %s (%s:%d)", message, file, line);
}

const std::vector<std::string>& Log::lines() { return state().lines; }

bool Log::contains(const std::string& text) {
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    for (const std::string& line : log.lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::clear() {
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.lines.clear();
}

void Log::setSink(LogSink sink) {
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.sink = std::move(sink);
}

void Log::writeToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace engine
