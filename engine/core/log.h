#pragma once
// The engine's log: information, warning and error lines. Every line is kept (up to a cap) so
// tests can read what was said; set VEVED_LOG_QUIET=1 to keep stderr silent.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

const std::vector<LogLine>& Lines();
void Clear();
// True when some line of that level (any level when omitted) contains the fragment.
bool Contains(const std::string& fragment);
bool Contains(LogLevel level, const std::string& fragment);
size_t Count(LogLevel level, const std::string& fragment);
void SetQuiet(bool quiet);

// For a catch block: the exception being handled as an error line, context + ": " + what(); for
// one that is no std::exception, `other` (the context itself when empty).
void CurrentException(std::string_view context, std::string_view other = {});
// Runs fn; an exception escaping it becomes an error line as above, so one bad hook or listener
// does not stop the frame.
template <typename Fn>
void Guarded(std::string_view context, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        CurrentException(context);
    }
}
}  // namespace Log

}  // namespace engine
