/*
 * Formats the rules' trace and passes it to a kept log with console echo, or to a text buffer or
 * standard output. Both loggers start disabled and drop calls until SetEnabled(true). Each checks
 * the flag itself, because the overloads taking a parameter vector can be called directly.
 */
#include "rules/RulebookConsole.h"

#include <iostream>
#include <utility>

namespace ZEV::Rules {

using StudioBrisvane::Nexo::Format;

EngineConsoleLogger::EngineConsoleLogger()
    : EngineConsoleLogger([](const std::string& line) { std::clog << line << '\n'; }) {}

EngineConsoleLogger::EngineConsoleLogger(ConsoleSink console) : console_(std::move(console)) {}

void EngineConsoleLogger::Return() {
    if (!enabled_) return;
    log_.emplace_back();
}

void EngineConsoleLogger::WL(std::string_view format, const std::vector<std::string>& parameters) {
    if (!enabled_) return;
    // A new entry is started even after unfinished text. A Write that follows extends this entry
    // in the log, but the console has already shown it without that text.
    log_.push_back(Format(format, parameters));
    Echo(log_.back());
}

// Unfinished text joins the last kept line; only WL and PrintAll reach the console.
void EngineConsoleLogger::Write(std::string_view format, const std::vector<std::string>& parameters) {
    if (!enabled_) return;
    std::string text = Format(format, parameters);
    if (log_.empty()) log_.emplace_back();
    log_.back() += text;
}

void EngineConsoleLogger::PrintAll() const {
    if (!enabled_) return;
    // Lines that WL echoed earlier are sent again.
    for (const std::string& line : log_) Echo(line);
}

void EngineConsoleLogger::Echo(const std::string& line) const {
    if (console_) console_("<color=magenta>" + line + "</color>");
}

TextFileLogger::TextFileLogger(std::string output) : _output(std::move(output)) {}

void TextFileLogger::Return() {
    if (!enabled_) return;
    Append("\n");
}

void TextFileLogger::WL(std::string_view format, const std::vector<std::string>& parameters) {
    if (!enabled_) return;
    Append(Format(format, parameters) + "\n");
}

void TextFileLogger::Write(std::string_view format, const std::vector<std::string>& parameters) {
    if (!enabled_) return;
    Append(Format(format, parameters));
}

void TextFileLogger::Append(const std::string& text) {
    // An empty string given to the constructor still selects the buffer; only a
    // default-constructed logger prints.
    if (_output)
        *_output += text;
    else
        std::cout << text << std::flush;
}

}  // namespace ZEV::Rules
