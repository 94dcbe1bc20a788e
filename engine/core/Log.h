#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Where log lines go besides the in-memory record: stderr by default, the host's log on Android.
using LogSink = std::function<void(const std::string& line)>;

// The engine's log. Every line is kept in a bounded in-memory record that tests read, and
// passed to the sink. Assertions are never fatal: they write a line and the program goes on.
class Log {
public:
    // Writes one formatted line (printf-style).
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes one formatted line from a va_list.
    static void writeV(const char* format, va_list arguments);
    // Writes the assertion line "assertion failed: <message> (<file>:<line>)".
    static void assertionFailed(const char* message, const char* file, int line);

    // Lines written since the last clear, oldest first (at most the last 10,000).
    [[nodiscard]] static const std::vector<std::string>& lines();
    // Whether any recorded line contains `text`.
    [[nodiscard]] static bool contains(const std::string& text);
    // Forgets the recorded lines.
    static void clear();
    // Replaces the sink; an empty sink keeps lines in memory only.
    static void setSink(LogSink sink);
    // The sink used at start: one line to stderr.
    static void writeToStderr(const std::string& line);
};

}  // namespace engine

// Logs a failed condition with its place in the source; never aborts.
#define ENGINE_ASSERT(condition, message)                                     \
    do {                                                                      \
        if (!(condition)) ::engine::Log::assertionFailed(message, __FILE__, __LINE__); \
    } while (false)
