#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: spdlog to the console, plus a capture of recent lines that tests read.
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Debug(std::string_view text);
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    static void SetLevel(LogLevel level);
    static LogLevel level();
    // "debug", "info", "warning"/"warn", "error", "off"; throws engine::Error otherwise.
    static LogLevel ParseLevel(std::string_view name);
    // Console output on or off (tests keep it quiet; the capture always records).
    static void SetConsole(bool on);

    // Captured lines, oldest first (the last few thousand).
    static std::vector<LogLine> Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view text, LogLevel level = LogLevel::Debug);
    static int Count(std::string_view text);
};

}  // namespace engine
