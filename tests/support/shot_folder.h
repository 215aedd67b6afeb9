/*
 * Gives image tests a folder for their shots, reads a render target back as an image and counts
 * how two images differ pixel by pixel.
 */
#pragma once

#include <filesystem>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "platform/platform.h"

// build/scenario-output/NAME beside the scenario runs' shots (the binary is build/tests/unit_tests).
inline std::string shotFolder(const std::string& name) {
    const std::filesystem::path folder = pathFromUtf8(programFolder()).parent_path() / "scenario-output" / name;
    std::filesystem::create_directories(folder);
    return utf8FromPath(folder);
}

inline sf::Image targetImage(sf::RenderTexture& target) {
    // display() finishes the drawing, so the texture holds everything drawn before it is copied.
    target.display();
    return target.getTexture().copyToImage();
}

inline int differingPixels(const sf::Image& a, const sf::Image& b) {
    // -1 marks images of different sizes, which have no pixel-by-pixel count.
    if (a.getSize() != b.getSize()) return -1;
    int count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y)) ++count;
    return count;
}
