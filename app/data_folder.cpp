/*
 * Finds the per-user data folder and creates it, and saves files with an atomic write that reports
 * failures.
 */
#include "app/data_folder.h"

#include <iostream>

#include "platform/platform.h"

std::string dataDirectory() {
    std::string root = userDataRoot();
    // Without a platform root the folder is placed under the current directory.
    if (root.empty()) root = ".";
    const bool testRun = !getEnv("VAVEZE_TEST").empty();
    const std::string folder = root + dataPathSeparator() + (testRun ? "ZiroDarezaduzaTest" : "ZiroDarezaduza");
    makeFolders(folder);
    return folder + dataPathSeparator();
}

bool saveDataFile(const std::string& path, const std::string& text) {
    std::string reason;
    if (writeFileAtomically(path, text, &reason)) return true;
    // Failure is only reported; the caller gets false.
    std::cerr << "ZiroDarezaduza: could not save " << path << ": " << reason << "\n";
    return false;
}
