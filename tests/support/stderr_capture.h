#pragma once

#include <cstdio>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// Captures what the process writes to standard error through a pipe, so that the capture
// still works while FullDisk makes every file write fail (gtest's own capture is a file).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        std::cerr.flush();
#ifdef _WIN32
        if (_pipe(pipe_, 1 << 16, _O_BINARY) != 0) return;
#else
        if (pipe(pipe_) != 0) return;
        fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
#endif
        saved_ = dup(STDERR_FILENO);
        dup2(pipe_[1], STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        if (pipe_[0] >= 0) close(pipe_[0]);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written since construction; capturing ends here.
    std::string text() {
        restore();
        std::string captured;
        char buffer[4096];
        for (ssize_t got; (got = read(pipe_[0], buffer, sizeof buffer)) > 0;) captured.append(buffer, std::size_t(got));
        return captured;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        std::cerr.flush();
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        close(pipe_[1]);
        saved_ = -1;
    }

    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

// True when text is one line: start, then a reason (the system's own wording, which differs by
// system and language), then '\n'.
inline bool isOneLineWithReason(const std::string& text, const std::string& start) {
    return text.size() > start.size() + 1 && text.compare(0, start.size(), start) == 0 &&
           text.find('\n') == text.size() - 1;
}

// True when text is the one line that reports a write a test made fail: start, then on Linux
// FullDisk's "File too large", on Windows the system's own wording of a refused file.
inline bool isWriteFailureLine(const std::string& text, const std::string& start) {
#ifdef _WIN32
    return isOneLineWithReason(text, start);
#else
    return text == start + "File too large\n";
#endif
}
