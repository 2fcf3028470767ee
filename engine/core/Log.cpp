/*
 * Sends log lines through one spdlog logger to two sinks, the coloured stderr console and an
 * in-memory capture. The logger's own level filters for both; the console's level can be changed
 * separately. The query functions work on copies of the captured lines.
 */
#include "engine/core/Log.h"

#include <deque>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/Error.h"

namespace engine {

namespace {

// Beyond this many lines the capture drops its oldest one for each new one.
constexpr size_t kCaptureLimit = 4096;

// spdlog has more levels than LogLevel: trace folds into Debug, and critical falls to the default
// with err as Error.
LogLevel FromSpd(spdlog::level::level_enum l) {
    switch (l) {
        case spdlog::level::trace:
        case spdlog::level::debug:
            return LogLevel::Debug;
        case spdlog::level::info:
            return LogLevel::Info;
        case spdlog::level::warn:
            return LogLevel::Warning;
        case spdlog::level::off:
            return LogLevel::Off;
        default:
            return LogLevel::Error;
    }
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

// The base class calls sink_it_ with `mutex_` already held, so sink_it_ must not lock it again.
// Lines and Clear are called from outside and take the lock themselves.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<LogLine> Lines() {
        std::lock_guard lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The text is copied because the message only refers to it during the call. It is the bare
        // payload, without the time and level that the console pattern adds.
        lines_.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
        if (lines_.size() > kCaptureLimit) lines_.pop_front();
    }
    void flush_() override {}

  private:
    std::deque<LogLine> lines_;
};

struct Logger {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;
    Logger() {
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger = std::make_shared<spdlog::logger>("tumblestar", spdlog::sinks_init_list{console, capture});
        // Debug lines are dropped before either sink until SetLevel lowers this, so they are
        // missing from the capture as well.
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

// Built on first use, so that logging works even from the initialisers of other statics.
Logger& L() {
    static Logger l;
    return l;
}

}  // namespace

// The text goes in as a finished message, not a format string, so braces in it are printed as they
// are.
void Log::Info(std::string_view t) { L().logger->info(t); }
void Log::Warning(std::string_view t) { L().logger->warn(t); }
void Log::Error(std::string_view t) { L().logger->error(t); }
void Log::Debug(std::string_view t) { L().logger->debug(t); }

void Log::SetLevel(LogLevel level) { L().logger->set_level(ToSpd(level)); }
LogLevel Log::level() { return FromSpd(L().logger->level()); }

// Matching is case-sensitive: "Info" is refused.
LogLevel Log::ParseLevel(std::string_view n) {
    if (n == "debug" || n == "trace") return LogLevel::Debug;
    if (n == "info") return LogLevel::Info;
    if (n == "warning" || n == "warn") return LogLevel::Warning;
    if (n == "error") return LogLevel::Error;
    if (n == "off") return LogLevel::Off;
    // The qualified name is needed, since plain Error in here means the member function
    // Log::Error.
    throw engine::Error("unknown log level \"" + std::string(n) + "\" (debug, info, warning, error, off)");
}

// Changes the console sink alone; the capture still gets what the logger lets through.
void Log::SetConsole(bool on) { L().console->set_level(on ? spdlog::level::trace : spdlog::level::off); }

std::vector<LogLine> Log::Captured() { return L().capture->Lines(); }
void Log::ClearCaptured() { L().capture->Clear(); }

// `level` is a minimum and relies on the order of the LogLevel values: Warning also finds Error
// lines. The text may stand anywhere in the line, whereas Count wants the whole line to be equal.
bool Log::Contains(std::string_view text, LogLevel level) {
    for (const auto& l : Captured())
        if (l.level >= level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int Log::Count(std::string_view text) {
    int n = 0;
    for (const auto& l : Captured())
        if (l.text == text) ++n;
    return n;
}

}  // namespace engine
