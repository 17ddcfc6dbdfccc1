#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// What a run of the giftcarver program printed and how it ended.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

inline std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the built program; `environment` goes in front of it ("env -u DISPLAY").
inline RunResult Giftcarver(const std::vector<std::string>& arguments, const std::string& environment = {}) {
    std::string command =
        environment.empty() ? Quoted(GIFTCARVER_PROGRAM) : environment + " " + Quoted(GIFTCARVER_PROGRAM);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    command += " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A shell prefix for Giftcarver's `environment`: every file the program writes
// may grow to at most `blocks` of 512 bytes, as on a disk that is full. The
// write past it fails instead of stopping the program.
inline std::string WithFullDisk(int blocks = 1) { return "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + ";"; }

}  // namespace testsupport
