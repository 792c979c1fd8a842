#pragma once
// Ending the program at once, as the old runtime's End statement did: no
// window's closing handler runs and the caller never regains control.
// An installed handler is called first (tests install one that throws
// ProgramEnded); when there is none, or it returns, the standard streams are
// flushed and the process exits with the given code.

#include <exception>
#include <functional>

namespace runtime {

struct ProgramEnded : std::exception {
    explicit ProgramEnded(int code) : exitCode(code) {}
    const char* what() const noexcept override { return "program ended"; }
    int exitCode;
};

[[noreturn]] void endProgram(int exitCode = 0);

// An empty function removes the handler.
void setEndHandler(std::function<void(int)> handler);

} // namespace runtime
