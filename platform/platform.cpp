/*
 * Wraps what differs between Windows and Linux: UTF-8 and wide text, environment variables, the
 * program's folder, where user data and fonts live, and file access. Reads open only regular files
 * under a size limit, checked before opening and again on the opened handle. Writes go to a unique
 * temporary file beside the target, are flushed to disk and then renamed over it;
 * removeStaleTemporaries clears temporaries left by ended processes or older than an hour. The
 * gamepad helpers map raw button numbers and the hat's sign to one layout.
 */
#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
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
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Splits on ';' on Windows and ':' elsewhere, dropping empty pieces: "a::b:" gives {"a", "b"}.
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

#ifdef _WIN32
std::wstring wideFromUtf8(const std::string& text) {
    // The API takes int lengths, hence the INT_MAX cap. The first call only measures, and the
    // second converts into a buffer of that size.
    if (text.empty() || text.size() > std::size_t(INT_MAX)) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string utf8FromWide(const std::wstring& text) {
    // Uses the same measure-then-convert steps as wideFromUtf8; empty input, oversized input and a
    // failed conversion all give empty text.
    if (text.empty() || text.size() > std::size_t(INT_MAX)) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

// Goes through UTF-16, so non-ASCII names reach Windows intact instead of being read in the ANSI
// code page.
fs::path pathFromUtf8(const std::string& path) { return fs::path(wideFromUtf8(path)); }

std::string utf8FromPath(const fs::path& path) { return utf8FromWide(path.native()); }
#else
fs::path pathFromUtf8(const std::string& path) { return fs::path(path); }

std::string utf8FromPath(const fs::path& path) { return path.string(); }
#endif

std::optional<std::string> findEnv(const std::string& name) {
#ifdef _WIN32
    const std::wstring wideName = wideFromUtf8(name);
    std::wstring value(256, L'\0');
    for (;;) {
        // Cleared first, so that a zero return can tell a missing variable from one set to empty
        // text.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), DWORD(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        // On success the length excludes the terminating null and so is below the buffer size. A
        // 300-character value first returns 301 with the 256-character buffer, and the next pass
        // returns 300.
        if (length < value.size()) {
            value.resize(length);
            return utf8FromWide(value);
        }
        value.resize(length);  // too small: length is the size needed, its terminating null included
    }
#else
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
#endif
}

// Unset and set-but-empty both read as empty here; findEnv tells them apart.
std::string getEnv(const std::string& name) { return findEnv(name).value_or(std::string()); }

namespace {

// Kept as a path: on Windows a folder name need not even be valid UTF-16.
fs::path programFolderPath() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW returns the full buffer size when it truncates, so only a smaller
        // length is a whole name.
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer).parent_path();
        }
        // Cut short: try again with more room, up to the longest path Windows has.
        if (buffer.size() > 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code error;
    // The kernel's link to the running executable; if it cannot be read, the result is an empty
    // path and so an empty folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
#endif
}

}  // namespace

std::string programFolder() { return utf8FromPath(programFolderPath()); }

bool enterProgramFolder() {
    const fs::path folder = programFolderPath();
    if (folder.empty()) return false;
    std::error_code error;
    // Relative paths that the game opens afterwards resolve against the executable's folder.
    fs::current_path(folder, error);
    return !error;
}

std::string userDataRoot() {
    // APPDATA is checked first on every system, so setting it on Linux moves the data too. Linux
    // then tries XDG_DATA_HOME and then HOME plus .local/share; Windows without APPDATA gets empty
    // text.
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
    // Creates every missing folder on the path. A failure is silent, so callers see it only when a
    // later write fails.
    fs::create_directories(pathFromUtf8(path), error);
}

std::vector<std::string> uiFontCandidates() {
    const std::string override = getEnv("ZD_FONT_PATH");
    // A set ZD_FONT_PATH replaces the built-in list entirely instead of adding to it.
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
    // A process that cannot be opened, even one that exists but denies access, counts as not
    // running.
    if (!process) return false;
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only checks the pid, and EPERM means a process exists under another user. The pid
    // must be positive because kill with 0 or a negative number addresses process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#endif
}

// path + ".tmp." + process id + "." + a number counted per process.
std::string temporaryPathFor(const std::string& path) {
    // The atomic counter gives each call in this process a new name, even across threads, e.g.
    // "save.cfg.tmp.4321.1" and then ".2"; the process id keeps two running copies apart.
    static std::atomic<unsigned long> counter{0};
    return path + kTemporaryMark + std::to_string(currentProcessId()) + "." + std::to_string(++counter);
}

// The writer's process id when the file name is one of temporaryPathFor's; -1 otherwise.
long temporaryWriter(const std::string& fileName) {
    const std::size_t mark = fileName.rfind(kTemporaryMark);
    // The last mark counts. A name that starts with the mark has no target name before it and is
    // not a temporary.
    if (mark == std::string::npos || mark == 0) return -1;
    const std::string rest = fileName.substr(mark + std::strlen(kTemporaryMark));
    const std::size_t dot = rest.find('.');
    // Both numbers must be present and made only of digits; allowing at most nine pid digits keeps
    // stol within the range of a 32-bit long. "a.tmp.1234.7" gives 1234, while "a.tmp.1234." and
    // "a.tmp.x.7" give -1.
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() || dot > 9) return -1;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(rest[i]))) return -1;
    return std::stol(rest.substr(0, dot));
}

#ifdef _WIN32
// The system's own wording of an error, in the user's language, without its closing full stop.
std::string windowsReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // Strips the line break and spaces that system messages end with, then one full stop; with no
    // message, the number is reported instead.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (!message.empty() && message.back() == L'.') message.pop_back();
    return message.empty() ? "Windows error " + std::to_string(error) : utf8FromWide(message);
}

bool writeAll(HANDLE file, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        // WriteFile takes a DWORD count, so writes go in pieces of at most 1 GiB. A write of zero
        // bytes counts as failure so the loop cannot spin.
        const DWORD chunk = DWORD(std::min<std::size_t>(contents.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Windows refuses to replace a file that is open at that moment, even by a reader that shares
// everything: another copy of the game reading it, a virus scanner, a search indexer. Such a
// refusal passes within milliseconds, so the replace is tried again for a while before it fails.
constexpr DWORD kReplaceRetryMs = 500;

bool replaceFile(const std::wstring& from, const std::wstring& to) {
    DWORD waited = 0;
    // Pauses grow 1, 2, 4 ... 32 ms and then stay at 50, for about 500 ms in all; any other error
    // fails at once.
    for (DWORD pause = 1;; pause = std::min<DWORD>(pause * 2, 50)) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || waited >= kReplaceRetryMs) {
            // Set again so that the caller's GetLastError sees the move's error.
            SetLastError(error);
            return false;
        }
        Sleep(pause);
        waited += pause;
    }
}

// A regular file on disk of at most maxBytes, opened for reading; null for anything else. A reader
// locks no one out: others may still write, rename or delete the file.
HANDLE openRegularHandle(const std::string& path, std::uint64_t maxBytes) {
    // The type and size checks run on this open handle, so what is read is what was checked, even
    // if the path changed after isRegularFileOfAtMost.
    const HANDLE file = CreateFileW(pathFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                         !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                         (std::uint64_t(information.nFileSizeHigh) << 32 | information.nFileSizeLow) <= maxBytes;
    if (regular) return file;
    CloseHandle(file);
    return nullptr;
}
#else
std::string systemReason(int error) { return std::generic_category().message(error); }

bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        // An interrupted write is retried; zero bytes written counts as failure so the loop cannot
        // spin.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += std::size_t(written);
    }
    return true;
}

// Makes the rename itself durable: without it a power cut can bring the old file back.
void syncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    // A path with no folder part means the working folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isRegularOfAtMost(const struct stat& status, std::uint64_t maxBytes) {
    return S_ISREG(status.st_mode) && std::uint64_t(status.st_size) <= maxBytes;
}

// Non-blocking, so that opening a FIFO with no writer returns at once; -1 for anything but a
// regular file of at most maxBytes.
int openRegularDescriptor(const std::string& path, std::uint64_t maxBytes) {
    // O_NOCTTY keeps a terminal from becoming the controlling one; O_CLOEXEC keeps the descriptor
    // out of child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    // fstat looks at what was actually opened, so a file replaced after the path check is still
    // judged.
    if (::fstat(fd, &status) != 0 || !isRegularOfAtMost(status, maxBytes)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
#endif

}  // namespace

bool isRegularFileOfAtMost(const std::string& path, std::uint64_t maxBytes) {
#ifdef _WIN32
    const fs::path widePath = pathFromUtf8(path);
    std::error_code error;
    if (!fs::is_regular_file(widePath, error)) return false;
    const std::uintmax_t size = fs::file_size(widePath, error);
    return !error && size <= maxBytes;
#else
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && isRegularOfAtMost(status, maxBytes);
#endif
}

std::FILE* openRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // A device is never opened at all: opening alone can have effects.
    if (!isRegularFileOfAtMost(path, maxBytes)) return nullptr;
#ifdef _WIN32
    const HANDLE file = openRegularHandle(path, maxBytes);
    if (!file) return nullptr;
    // The C runtime descriptor takes over the handle and the FILE then takes over the descriptor,
    // so one fclose closes all three; each failure closes what is owned at that point.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "rb");
    if (!stream) _close(fd);
    return stream;
#else
    const int fd = openRegularDescriptor(path, maxBytes);
    if (fd < 0) return nullptr;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) ::close(fd);
    return stream;
#endif
}

std::optional<std::string> readSmallFile(const std::string& path) {
    std::FILE* file = openRegularFile(path, kMaxReadFileBytes);
    if (!file) return std::nullopt;
    // One byte past the limit tells a file that grew since it was opened.
    std::string text(kMaxReadFileBytes + 1, '\0');
    const std::size_t length = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // With a limit of N, reading N+1 bytes succeeds only when the file grew; that case and a read
    // error both give nullopt.
    if (failed || length > kMaxReadFileBytes) return std::nullopt;
    text.resize(length);
    return text;
}

#ifdef _WIN32
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* failure) {
    const std::wstring temporary = wideFromUtf8(temporaryPathFor(path));
    // Deletes the temporary only when this call created it.
    const auto fail = [&](DWORD error, bool created) {
        if (created) DeleteFileW(temporary.c_str());
        if (failure) *failure = windowsReason(error);
        return false;
    };
    // A new file or nothing: a name that is taken belongs to someone else and is left alone.
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail(GetLastError(), false);
    // Flushed before the rename, so the target's name never points at contents still held in
    // cache.
    if (!writeAll(file, contents) || !FlushFileBuffers(file)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return fail(error, true);
    }
    if (!CloseHandle(file)) return fail(GetLastError(), true);
    if (!replaceFile(temporary, wideFromUtf8(path))) return fail(GetLastError(), true);
    return true;
}
#else
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* failure) {
    const std::string temporary = temporaryPathFor(path);
    std::error_code error;
    const auto fail = [&](const std::string& reason) {
        fs::remove(temporary, error);
        if (failure) *failure = reason;
        return false;
    };
    // O_EXCL fails on a name that is already taken instead of reusing it; the 0644 mode is
    // narrowed by the umask.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(systemReason(errno));
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        const int writeError = errno;
        ::close(fd);
        return fail(systemReason(writeError));
    }
    if (::close(fd) != 0) return fail(systemReason(errno));
    // The temporary sits beside the target, so the rename stays on one file system and replaces
    // the target in one step.
    fs::rename(temporary, path, error);
    if (error) return fail(error.message());
    syncFolderOf(path);
    return true;
}
#endif

void removeStaleTemporaries(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(pathFromUtf8(folder), error);
    if (error) return;
    // Age bounds how long any temporary survives, and a dead writer's temporary goes at once; a
    // temporary of this process goes only by age.
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : entries) {
        const long writer = temporaryWriter(utf8FromPath(entry.path().filename()));
        if (writer < 0 || !entry.is_regular_file(error)) continue;
        // An unreadable time does not count as old, but the dead-writer rule still applies.
        const auto written = entry.last_write_time(error);
        const bool old = !error && now - written > kStaleTemporaryAge;
        if (old || (writer != currentProcessId() && !processIsRunning(writer))) fs::remove(entry.path(), error);
    }
}

bool removeFile(const std::string& path) {
    std::error_code error;
    // A missing file is not an error here, so removing one that is already gone returns true.
    fs::remove(pathFromUtf8(path), error);
    return !error;
}

int padButtonNumber(unsigned rawButton) {
#ifdef _WIN32
    // Windows passes raw numbers 0 to 9 through unchanged.
    return rawButton < 10 ? int(rawButton) : -1;
#else
    // Linux's joystick interface numbers the xpad buttons in key-code order, with
    // Guide (8) between Start and the stick presses.
    if (rawButton < 8) return int(rawButton);
    // Raw 9 and 10 become 8 and 9, closing the gap left by Guide; Guide and anything past 10 give
    // -1.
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
