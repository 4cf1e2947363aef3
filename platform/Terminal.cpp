#include "Terminal.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

bool IsTerminal(std::FILE* stream) {
    return stream != nullptr && ::isatty(::fileno(stream)) == 1;
}

void IgnoreBrokenPipeSignal() {
    std::signal(SIGPIPE, SIG_IGN);
}

std::string ReplaceProcess(const std::string& program, char** argv) {
    std::fflush(nullptr);
    ::execv(program.c_str(), argv);
    return std::strerror(errno);
}
