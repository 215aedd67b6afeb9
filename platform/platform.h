#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The few places where Windows and Linux differ: environment, program folder,
// the per-user data root, system fonts, file names and crash-safe file replacement.

// Inside the game every path is a std::string holding UTF-8. The system's file calls take
// UTF-16 names on Windows, where a narrow name goes through the ANSI code page and cannot
// reach a folder such as "Zoë 李"; paths are converted here, on their way in and out.
std::filesystem::path pathFromUtf8(const std::string& path);
std::string utf8FromPath(const std::filesystem::path& path);
#ifdef _WIN32
std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);
#endif

// The variable's value as UTF-8; nothing when it is not set.
std::optional<std::string> findEnv(const std::string& name);
// The variable's value as UTF-8; empty when it is not set.
std::string getEnv(const std::string& name);

// Folder that holds the running executable, without a trailing separator;
// empty when the system cannot tell.
std::string programFolder();
// Makes programFolder() the working folder; false when it could not.
bool enterProgramFolder();

// Root under which the game's data folder lives, without a trailing separator;
// empty when the system names none (the caller then uses ".").
std::string userDataRoot();
// The separator data paths end in.
char dataPathSeparator();
// Creates the folder and its missing parents; errors are ignored.
void makeFolders(const std::string& path);

// Font files tried in order for all of the game's text. ZD_FONT_PATH, a list of
// paths separated by ':' (';' on Windows), replaces the system list.
std::vector<std::string> uiFontCandidates();

// True for a regular file, or a link to one, of at most maxBytes; false for a missing file
// and for anything else: a folder, a FIFO, a device. Looks without opening, so never blocks.
bool isRegularFileOfAtMost(const std::string& path, std::uint64_t maxBytes);

// The game's own files are a few hundred bytes; nothing it reads may be larger.
constexpr std::size_t kMaxReadFileBytes = 64 * 1024;
// The whole content of a regular file of at most kMaxReadFileBytes. Nothing for a missing
// file and for anything else: a folder, a FIFO, a device, a link to one, a larger file.
// Never blocks and never reads more than the limit.
std::optional<std::string> readSmallFile(const std::string& path);
// Opens a regular file of at most maxBytes for reading in binary; null for a missing file and
// for anything else, which is looked at without being opened. The caller closes it with std::fclose.
std::FILE* openRegularFile(const std::string& path, std::uint64_t maxBytes);

// Writes the whole text to a temporary file beside path, flushes it to disk and
// renames it over path, so a crash or a full disk never leaves a half-written file.
// Every write has its own temporary file, so two processes saving the same file at
// once never mix their texts. On failure the old file is untouched and, when given,
// failure receives the reason.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* failure = nullptr);
// Removes the temporary files that writeFileAtomically left in the folder when a
// process died mid-write: those of processes no longer running, or older than an hour.
void removeStaleTemporaries(const std::string& folder);
// Removes the file; false when it existed and could not be removed.
bool removeFile(const std::string& path);

// Game pads. The game numbers an XInput-style pad's buttons as Windows reports them:
// 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start, 8 left stick press, 9 right stick press.
// The game's number of a button as the window library numbers it here; -1 for a button
// the game does not use (the Guide button of Linux's xpad driver).
int padButtonNumber(unsigned rawButton);
// +1 when the D-pad pushed up reads as a positive PovY, -1 when as a negative one.
float padHatUpSign();
