#pragma once

#include <cstdio>
#include <string>

// True when `stream` is connected to a terminal (progress lines are shown only there).
bool IsTerminal(std::FILE* stream);

// Makes a write to a pipe whose reader has gone fail with EPIPE instead of ending the process
// by SIGPIPE, so that a command line tool can end in its own way.
void IgnoreBrokenPipeSignal();

// Runs `program` in place of this process with the arguments `argv` (null-terminated, argv[0]
// the name the program sees), keeping its standard streams and environment. Returns only when
// that fails, with the system's reason.
std::string ReplaceProcess(const std::string& program, char** argv);
