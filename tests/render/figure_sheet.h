#pragma once

#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "render/context_settings.h"
#include "render/model_painter.h"
#include "render/renderer3d.h"
#include "tests/render/figure_folder.h"
#include "tests/render/gl_test_display.h"

inline sf::Color opaqueSfColor(PackedColor c) { return {colorRed(c), colorGreen(c), colorBlue(c)}; }

// A sheet of cells, each a 3D pass of its own through one painter.
class FigureSheet : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        renderer.fogStart = 200.0f;
        renderer.fogEnd = 255.0f;
    }

    void open(int columns, int rows, int cellWidth, int cellHeight) {
        columns_ = columns;
        cellWidth_ = cellWidth;
        cellHeight_ = cellHeight;
        target.emplace();
        ASSERT_TRUE(target->create(unsigned(columns * cellWidth), unsigned(rows * cellHeight), makeContextSettings(0)));
        target->clear(sf::Color(58, 66, 84));
    }

    // A backdrop behind one cell, in 2D before its 3D pass.
    void paintCell(int cell, sf::Color color) {
        sf::RectangleShape back({float(cellWidth_ - 4), float(cellHeight_ - 4)});
        back.setPosition(float((cell % columns_) * cellWidth_ + 2), float((cell / columns_) * cellHeight_ + 2));
        back.setFillColor(color);
        target->draw(back);
    }

    // One cell's 3D pass, through the sheet's renderer or another one (a game object's).
    void drawCell(int cell, const Vec3& eye, const Vec3& look, const std::function<void()>& draw,
                  Renderer3D* through = nullptr) {
        Renderer3D& pass = through ? *through : renderer;
        ASSERT_TRUE(target->setActive(true));
        pass.setLookAt(eye, look);
        const int left = (cell % columns_) * cellWidth_;
        const int fromBottom = int(target->getSize().y) - (cell / columns_ + 1) * cellHeight_;
        pass.beginScene3D(left, fromBottom, cellWidth_, cellHeight_, 1.0f);
        draw();
        pass.endScene3D();
        target->resetGLStates();
    }

    // Saves the sheet and returns it; every cell must have been drawn without a GL error.
    sf::Image save(const std::string& name) {
        EXPECT_TRUE(target->setActive(true));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        target->display();
        const sf::Image image = target->getTexture().copyToImage();
        EXPECT_TRUE(image.saveToFile(figureFolder() + "/" + name));
        return image;
    }

    static bool offBackdrop(sf::Color c, sf::Color backdrop) {
        return std::max({std::abs(c.r - backdrop.r), std::abs(c.g - backdrop.g), std::abs(c.b - backdrop.b)}) > 6;
    }

    // How many pixels of a cell differ from its plain backdrop.
    int figurePixels(const sf::Image& image, int cell, sf::Color backdrop) const {
        int count = 0;
        const int left = (cell % columns_) * cellWidth_, top = (cell / columns_) * cellHeight_;
        for (int y = top + 4; y < top + cellHeight_ - 4; ++y) {
            for (int x = left + 4; x < left + cellWidth_ - 4; ++x) {
                if (offBackdrop(image.getPixel(unsigned(x), unsigned(y)), backdrop)) ++count;
            }
        }
        return count;
    }

    // How many pixels of the band just inside a cell's backdrop edge differ from it: a figure
    // that stands whole inside its cell leaves the band clear.
    int edgePixels(const sf::Image& image, int cell, sf::Color backdrop, int band = 4) const {
        int count = 0;
        const int left = (cell % columns_) * cellWidth_, top = (cell / columns_) * cellHeight_;
        for (int y = top + 4; y < top + cellHeight_ - 4; ++y) {
            for (int x = left + 4; x < left + cellWidth_ - 4; ++x) {
                const bool inBand = x < left + 4 + band || x >= left + cellWidth_ - 4 - band || y < top + 4 + band ||
                                    y >= top + cellHeight_ - 4 - band;
                if (!inBand) continue;
                if (offBackdrop(image.getPixel(unsigned(x), unsigned(y)), backdrop)) ++count;
            }
        }
        return count;
    }

    std::optional<sf::RenderTexture> target;
    Renderer3D renderer;
    MeshSet meshes;
    ModelPainter painter{renderer, meshes};

private:
    int columns_ = 1;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
};

