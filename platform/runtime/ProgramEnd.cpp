/*
 * Keeps one process-wide end handler in a function-local static; endProgram calls it if set,
 * flushes the C++ streams and every C output stream, then exits.
 */
#include "runtime/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace runtime {

namespace {

std::function<void(int)>& endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void endProgram(int exitCode)
{
    if (const auto& handler = endHandler())
        handler(exitCode);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(exitCode);
}

void setEndHandler(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace runtime
