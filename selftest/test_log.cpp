#include "app/zirodarezaduza.h"

void ZiroDarezaduza::logLine(const std::string& text) {
    if (!testLog.is_open() || !testLog.good()) return;
    testLog << text << '\n';
    testLog.flush();
}

bool ZiroDarezaduza::saveScreenshot(const std::string& name) {
    if (!testTexture) return false;
    testTexture->display();
    const sf::Image image = testTexture->getTexture().copyToImage();
    return image.saveToFile(outDir + "/" + name + ".png");
}
