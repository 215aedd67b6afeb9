#include <cerrno>
#include <iostream>
#include <system_error>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "selftest/png_encoding.h"

// Binary, so that every system ends its lines with a bare \n.
bool ZiroDarezaduza::openTestLog() {
    testLog.open(pathFromUtf8(outDir + "/log.txt"), std::ios::out | std::ios::trunc | std::ios::binary);
    return testLog.is_open();
}

void ZiroDarezaduza::logLine(const std::string& text) {
    if (!testLog.is_open() || !testLog.good()) return;
    errno = 0;
    testLog << text << '\n';
    testLog.flush();
    if (!testLog.good()) reportTestOutputFailure(outDir + "/log.txt", std::generic_category().message(errno));
}

bool ZiroDarezaduza::saveScreenshot(const std::string& name) {
    if (!testTexture) return false;
    testTexture->display();
    const std::string path = outDir + "/" + name + ".png";
    const std::string png = encodePng(testTexture->getTexture().copyToImage());
    std::string reason = "the picture could not be encoded";
    if (!png.empty() && writeFileAtomically(path, png, &reason)) return true;
    reportTestOutputFailure(path, reason);
    return false;
}

// The run goes on, so the log shows how far it got, and exits with a failure code.
void ZiroDarezaduza::reportTestOutputFailure(const std::string& path, const std::string& reason) {
    std::cerr << "ZiroDarezaduza: could not write " << path << ": " << reason << "\n";
    testOutputFailed = true;
}
