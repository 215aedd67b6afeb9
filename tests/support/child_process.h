#pragma once

#include <optional>
#include <string>

// A second process for tests about two processes at once. It runs one registered child main
// with one text argument: on POSIX in a fork() of this process; on Windows, which has no
// fork(), in this test program started again as "unit_tests --zd-child NAME", with the
// argument in its environment.
using ChildMain = int (*)(const std::string& argument);

// Registers main under name; called from a namespace-scope initializer, so the program
// started again knows it before main() runs. Returns true.
bool registerChildMain(const std::string& name, ChildMain main);

// Called first thing in main(): when the command line asks for a child main, its exit code.
std::optional<int> runRequestedChildMain(int argc, char** argv);

class ChildProcess {
public:
    ChildProcess(const std::string& name, const std::string& argument);
    // Waits for the child's end.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const;
    // The child's process id. On Windows it is not given to another process while this object
    // lives, even after the child has ended.
    long id() const;
    // Waits for the child's end: its exit code, or nothing when it never started or did not exit.
    std::optional<int> wait();

private:
    long id_ = -1;
    std::optional<int> exitCode_;
    bool waited_ = false;
#ifdef _WIN32
    void* process_ = nullptr;
#endif
};
