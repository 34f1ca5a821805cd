/*
 * Passes log entries to stderr and to the registered sinks. One process-wide state holds the
 * sinks, the id counter and the stderr switch, all used under its mutex. LogCapture plugs into
 * this as an ordinary sink for as long as it lives, and its queries scan the entries gathered so
 * far.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
};

// Built on first use, so logging already works while other static objects are being initialised.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry entry{level, std::string(message)};
    // The sinks are copied under the lock and called after it is released. A sink may therefore
    // log, add or remove sinks itself without deadlocking on the mutex, which is not recursive;
    // such changes take effect from the next entry.
    std::vector<Sink> sinks;
    bool toStderr = false;
    {
        // The network time worker may log from its own thread.
        std::lock_guard lock(State().mutex);
        toStderr = State().stderrEnabled;
        sinks.reserve(State().sinks.size());
        for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
    }
    if (toStderr) {
        // Passing data() to %s relies on ToString returning string literals, which end in a NUL.
        std::fprintf(stderr, "[%s] %s\n", ToString(level).data(), entry.message.c_str());
    }
    for (auto& sink : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

// Ids are handed out in increasing order and not reused, so an id that was already removed matches
// nothing and the call has no effect.
void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }), sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    // The sink holds the address of this object, which is why the class cannot be copied and the
    // destructor has to remove it.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
