#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// The engine's log: information and error lines. One sink receives every line;
// by default lines go to standard error. Tests and the headless runner replace
// the sink to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log();

    void Info(std::string_view message) const;
    void Error(std::string_view message) const;
    void Write(LogLevel level, std::string_view message) const;

    // Replaces the sink; an empty sink restores the default.
    void SetSink(Sink sink);

private:
    Sink sink_;
};

}  // namespace engine
