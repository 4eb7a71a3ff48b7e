/*
 * Passes each log line to a single replaceable sink, by default one that prints to standard error
 * and marks errors with a prefix.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

Log::Log() : sink_(WriteToStderr) {}

void Log::Info(std::string_view message) const { Write(LogLevel::Info, message); }

void Log::Error(std::string_view message) const { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) const { sink_(level, message); }

void Log::SetSink(Sink sink) { sink_ = sink ? std::move(sink) : Sink(WriteToStderr); }

}  // namespace engine
