#include "app/data_folder.h"

#include "platform/platform.h"

std::string dataDirectory() {
    std::string root = userDataRoot();
    if (root.empty()) root = ".";
    const bool testRun = !getEnv("VAVEZE_TEST").empty();
    const std::string folder = root + dataPathSeparator() + (testRun ? "ZiroDarezaduzaTest" : "ZiroDarezaduza");
    makeFolders(folder);
    return folder + dataPathSeparator();
}
