/*
 * Keeps log lines in one in-process list and echoes them to stderr unless quieted. Info, Warning,
 * Error and CurrentException all end in Write, which stores and prints; Contains, Count and Lines
 * read the same list back. Silencing stderr therefore does not affect what those queries see.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace engine::Log {

namespace {
constexpr size_t kMaxLines = 20000;
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Quiet() {
    // The environment is read once, at first use; SetQuiet overwrites the result later. Unset,
    // empty and "0" all leave stderr on.
    static bool quiet = [] {
        const char* q = std::getenv("VEVED_LOG_QUIET");
        return q && std::strcmp(q, "0") != 0 && *q;
    }();
    return quiet;
}
}  // namespace

void Write(LogLevel level, const std::string& text) {
    auto& lines = Store();
    // At 20000 lines the oldest 10000 go in one erase, so the costly shift happens once per 10000
    // writes rather than on each one.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, text});
    if (!Quiet()) {
        const char* tag = level == LogLevel::Info      ? "info"
                          : level == LogLevel::Warning ? "warn"
                                                       : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
}

void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }
const std::vector<LogLine>& Lines() { return Store(); }
void Clear() { Store().clear(); }
void SetQuiet(bool quiet) { Quiet() = quiet; }

void CurrentException(std::string_view context, std::string_view other) {
    std::string line(context);
    try {
        // Outside a catch block the pointer is null, nothing is thrown, and the bare context is
        // logged.
        if (auto e = std::current_exception()) std::rethrow_exception(e);
    } catch (const std::exception& e) {
        line += ": ";
        line += e.what();
    } catch (...) {
        // Replaces the context instead of following it.
        if (!other.empty()) line = other;
    }
    Error(line);
}

bool Contains(const std::string& fragment) {
    for (auto& l : Store())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool Contains(LogLevel level, const std::string& fragment) { return Count(level, fragment) > 0; }
size_t Count(LogLevel level, const std::string& fragment) {
    size_t n = 0;
    for (auto& l : Store())
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine::Log
