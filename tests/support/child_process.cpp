/*
 * Runs registered child mains as second processes for tests. Names map to functions in a registry
 * that registerChildMain fills; on POSIX the constructor forks and the child calls its main
 * directly, while on Windows it starts this program again with the child option and the name,
 * passing the argument through an environment variable that runRequestedChildMain reads in the new
 * process. wait() reaps the child once and keeps its exit code for every later call, and the
 * destructor calls it, so a child never outlives its object unreaped.
 */
#include "tests/support/child_process.h"

#include <cstring>
#include <map>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/platform.h"
#include "tests/support/environment.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* kChildOption = "--zd-child";
#ifdef _WIN32
constexpr const char* kArgumentVariable = "ZD_CHILD_ARGUMENT";
// A child that runs longer has hung: it is ended, and counts as not exited.
constexpr DWORD kChildLimitMs = 120000;
#endif

// A function-local static is built on first use, so it exists even when registration runs from
// another file's namespace-scope initializer.
std::map<std::string, ChildMain>& childMains() {
    static std::map<std::string, ChildMain> mains;
    return mains;
}

ChildMain findChildMain(const std::string& name) {
    const auto found = childMains().find(name);
    return found == childMains().end() ? nullptr : found->second;
}

}  // namespace

bool registerChildMain(const std::string& name, ChildMain main) {
    // A second registration under the same name replaces the first.
    childMains()[name] = main;
    return true;
}

std::optional<int> runRequestedChildMain(int argc, char** argv) {
    // Anything but "--zd-child NAME" as the first two arguments returns nothing, and main()
    // carries on as the ordinary test program.
    if (argc < 3 || std::strcmp(argv[1], kChildOption) != 0) return std::nullopt;
    const ChildMain main = findChildMain(argv[2]);
    // 125 marks a child name this program never registered.
    if (!main) return 125;
#ifdef _WIN32
    return main(findEnv(kArgumentVariable).value_or(""));
#else
    return 125;  // a fork() runs its child main directly
#endif
}

#ifdef _WIN32
ChildProcess::ChildProcess(const std::string& name, const std::string& argument) {
    if (!findChildMain(name)) return;
    // 32768 wide characters is the longest Windows path; a length that fills the buffer means the
    // path was cut off, so no child is started.
    std::wstring program(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), DWORD(program.size()));
    if (length == 0 || length >= program.size()) return;
    program.resize(length);
    std::wstring commandLine = L"\"" + program + L"\" " + wideFromUtf8(kChildOption) + L" " + wideFromUtf8(name);

    // The child takes this process's environment as it is when the child starts.
    const std::optional<std::string> saved = findEnv(kArgumentVariable);
    // The argument is in the environment only around CreateProcessW, and then the earlier value,
    // or its absence, is put back.
    setEnvironmentValue(kArgumentVariable, argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION information{};
    const bool created = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &information);
    setEnvironmentValue(kArgumentVariable, saved);
    if (!created) return;
    // Only the process handle is kept; holding it keeps the process id from being given to another
    // process while this object lives.
    CloseHandle(information.hThread);
    process_ = information.hProcess;
    id_ = long(information.dwProcessId);
}

ChildProcess::~ChildProcess() {
    wait();
    if (process_) CloseHandle(process_);
}

std::optional<int> ChildProcess::wait() {
    if (!process_ || waited_) return exitCode_;
    waited_ = true;
    // A child still running after the limit is ended with code 124 and waited for until gone,
    // while exitCode_ stays empty.
    if (WaitForSingleObject(process_, kChildLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 124);
        WaitForSingleObject(process_, INFINITE);
        return exitCode_;
    }
    DWORD code = 0;
    if (GetExitCodeProcess(process_, &code)) exitCode_ = int(code);
    return exitCode_;
}
#else
ChildProcess::ChildProcess(const std::string& name, const std::string& argument) {
    const ChildMain main = findChildMain(name);
    if (!main) return;
    const pid_t child = fork();
    // The forked child leaves through _exit with its main's result, so the copy of the parent's
    // exit handlers and static destructors never runs.
    if (child == 0) _exit(main(argument));
    // A failed fork returns -1, which leaves started() false.
    id_ = long(child);
}

ChildProcess::~ChildProcess() { wait(); }

std::optional<int> ChildProcess::wait() {
    if (id_ < 0 || waited_) return exitCode_;
    waited_ = true;
    int status = 0;
    // Only a normal exit records a code; a child ended by a signal leaves the result empty.
    if (waitpid(pid_t(id_), &status, 0) == pid_t(id_) && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    return exitCode_;
}
#endif

// A constructor that returns early leaves id_ at -1.
bool ChildProcess::started() const { return id_ >= 0; }

long ChildProcess::id() const { return id_; }
