#include "platform/platform.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitPathList(const std::string& text) {
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    std::vector<std::string> paths;
    std::string current;
    for (const char c : text) {
        if (c == separator) {
            if (!current.empty()) paths.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) paths.push_back(current);
    return paths;
}

}  // namespace

std::string getEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string programFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return fs::path(buffer).parent_path().string();
#else
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string();
#endif
}

bool enterProgramFolder() {
    const std::string folder = programFolder();
    if (folder.empty()) return false;
    std::error_code error;
    fs::current_path(folder, error);
    return !error;
}

std::string userDataRoot() {
    const std::string appData = getEnv("APPDATA");
    if (!appData.empty()) return appData;
#ifdef _WIN32
    return {};
#else
    const std::string xdgData = getEnv("XDG_DATA_HOME");
    if (!xdgData.empty()) return xdgData;
    const std::string home = getEnv("HOME");
    if (!home.empty()) return home + "/.local/share";
    return {};
#endif
}

char dataPathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

void makeFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(fs::path(path), error);
}

std::vector<std::string> uiFontCandidates() {
    const std::string override = getEnv("ZD_FONT_PATH");
    if (!override.empty()) return splitPathList(override);
#ifdef _WIN32
    return {"C:/Windows/Fonts/arialbd.ttf", "C:/Windows/Fonts/arial.ttf"};
#else
    return {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
#endif
}

namespace {

constexpr const char* kTemporaryMark = ".tmp.";
constexpr auto kStaleTemporaryAge = std::chrono::hours(1);

long currentProcessId() {
#ifdef _WIN32
    return long(GetCurrentProcessId());
#else
    return long(::getpid());
#endif
}

bool processIsRunning(long pid) {
#ifdef _WIN32
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process) return false;
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#endif
}

// path + ".tmp." + process id + "." + a number counted per process.
std::string temporaryPathFor(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    return path + kTemporaryMark + std::to_string(currentProcessId()) + "." + std::to_string(++counter);
}

// The writer's process id when the file name is one of temporaryPathFor's; -1 otherwise.
long temporaryWriter(const std::string& fileName) {
    const std::size_t mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return -1;
    const std::string rest = fileName.substr(mark + std::strlen(kTemporaryMark));
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() || dot > 9) return -1;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(rest[i]))) return -1;
    return std::stol(rest.substr(0, dot));
}

std::string systemReason(int error) { return std::generic_category().message(error); }

#ifndef _WIN32
bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += std::size_t(written);
    }
    return true;
}

// Makes the rename itself durable: without it a power cut can bring the old file back.
void syncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isRegularOfAtMost(const struct stat& status, std::uint64_t maxBytes) {
    return S_ISREG(status.st_mode) && std::uint64_t(status.st_size) <= maxBytes;
}
#endif

}  // namespace

bool isRegularFileOfAtMost(const std::string& path, std::uint64_t maxBytes) {
#ifdef _WIN32
    std::error_code error;
    if (!fs::is_regular_file(fs::path(path), error)) return false;
    const std::uintmax_t size = fs::file_size(fs::path(path), error);
    return !error && size <= maxBytes;
#else
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && isRegularOfAtMost(status, maxBytes);
#endif
}

std::optional<std::string> readSmallFile(const std::string& path) {
#ifdef _WIN32
    if (!isRegularFileOfAtMost(path, kMaxReadFileBytes)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text(kMaxReadFileBytes + 1, '\0');
    const std::size_t length = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || length > kMaxReadFileBytes) return std::nullopt;
    text.resize(length);
    return text;
#else
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !isRegularOfAtMost(status, kMaxReadFileBytes)) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte past the limit tells a file that grew since fstat.
    std::string text(kMaxReadFileBytes + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        length += std::size_t(got);
    }
    ::close(fd);
    if (length > kMaxReadFileBytes) return std::nullopt;
    text.resize(length);
    return text;
#endif
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* failure) {
    const std::string temporary = temporaryPathFor(path);
    std::error_code error;
    const auto fail = [&](const std::string& reason) {
        fs::remove(temporary, error);
        if (failure) *failure = reason;
        return false;
    };
#ifdef _WIN32
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file) return fail(systemReason(errno));
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = std::fflush(file) == 0 && written;
    const int writeError = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) return fail(systemReason(writeError ? writeError : errno));
#else
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(systemReason(errno));
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        const int writeError = errno;
        ::close(fd);
        return fail(systemReason(writeError));
    }
    if (::close(fd) != 0) return fail(systemReason(errno));
#endif
    fs::rename(temporary, path, error);
    if (error) return fail(error.message());
#ifndef _WIN32
    syncFolderOf(path);
#endif
    return true;
}

void removeStaleTemporaries(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    if (error) return;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : entries) {
        const long writer = temporaryWriter(entry.path().filename().string());
        if (writer < 0 || !entry.is_regular_file(error)) continue;
        const auto written = entry.last_write_time(error);
        const bool old = !error && now - written > kStaleTemporaryAge;
        if (old || (writer != currentProcessId() && !processIsRunning(writer))) fs::remove(entry.path(), error);
    }
}

bool removeFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

int padButtonNumber(unsigned rawButton) {
#ifdef _WIN32
    return rawButton < 10 ? int(rawButton) : -1;
#else
    // Linux's joystick interface numbers the xpad buttons in key-code order, with
    // Guide (8) between Start and the stick presses.
    if (rawButton < 8) return int(rawButton);
    if (rawButton == 9 || rawButton == 10) return int(rawButton) - 1;
    return -1;
#endif
}

float padHatUpSign() {
#ifdef _WIN32
    return 1.0f;  // the hat's angle turned into a cosine: up is +100
#else
    return -1.0f;  // the kernel's hat value passed through: up is -1
#endif
}
