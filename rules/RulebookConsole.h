#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corelib/CompositeFormat.h"

namespace ZEV::Rules {

// The rules' trace sink. Lines use composite formatting ("{0}", "{1}") of stringified parameters.
class IRulebookConsole {
public:
    virtual ~IRulebookConsole() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Return() = 0;
    virtual void WL(std::string_view format, const std::vector<std::string>& parameters) = 0;
    virtual void Write(std::string_view format, const std::vector<std::string>& parameters) = 0;

    // Stringifying is skipped while disabled, so trace calls cost little in a normal match.
    template <typename... Args>
    void WL(std::string_view format, const Args&... args) {
        if (Enabled()) WL(format, std::vector<std::string>{StudioBrisvane::Nexo::FormatArgument(args)...});
    }
    template <typename... Args>
    void Write(std::string_view format, const Args&... args) {
        if (Enabled()) Write(format, std::vector<std::string>{StudioBrisvane::Nexo::FormatArgument(args)...});
    }
};

// Which logger the match flow gives a rulebook.
enum class LoggingInterface : int32_t { TextFiles = 0, EngineConsole = 1, Both = 2 };

// Keeps every line and echoes finished lines to the engine console.
class EngineConsoleLogger : public IRulebookConsole {
public:
    using ConsoleSink = std::function<void(const std::string& line)>;

    // Without a sink, lines go to the standard log stream.
    EngineConsoleLogger();
    explicit EngineConsoleLogger(ConsoleSink console);

    using IRulebookConsole::WL;
    using IRulebookConsole::Write;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Return() override;
    void WL(std::string_view format, const std::vector<std::string>& parameters) override;
    void Write(std::string_view format, const std::vector<std::string>& parameters) override;

    void PrintAll() const;
    const std::vector<std::string>& LogEnumerator() const { return log_; }

private:
    void Echo(const std::string& line) const;

    bool enabled_ = false;
    std::vector<std::string> log_;
    ConsoleSink console_;
};

// Writes the trace into its own text buffer, or to standard output when it has none.
class TextFileLogger : public IRulebookConsole {
public:
    TextFileLogger() = default;
    explicit TextFileLogger(std::string output);

    using IRulebookConsole::WL;
    using IRulebookConsole::Write;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Return() override;
    void WL(std::string_view format, const std::vector<std::string>& parameters) override;
    void Write(std::string_view format, const std::vector<std::string>& parameters) override;

    const std::optional<std::string>& Output() const { return _output; }

private:
    void Append(const std::string& text);

    bool enabled_ = false;
    std::optional<std::string> _output;
};

}  // namespace ZEV::Rules
