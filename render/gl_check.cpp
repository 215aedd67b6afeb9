#include "render/gl_check.h"

#include <algorithm>

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include "platform/display_check.h"

namespace {

constexpr int kLargestVersionPart = 1000;

std::string driverProblem(const std::string& what) {
    const std::string where = displayDescription();
    return what + (where.empty() ? "" : " on " + where) + "; the graphics driver may be missing or broken";
}

std::string findContextProblem() {
    // The window library says on standard error why a context could not be made.
    sf::Context context;
    if (!context.setActive(true)) return driverProblem("OpenGL could not be started");
    const auto version = parseGlVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (!version) return driverProblem("OpenGL could not be started");
    if (version->major < 1 || (version->major == 1 && version->minor < 1))
        return driverProblem("OpenGL " + std::to_string(version->major) + "." + std::to_string(version->minor) +
                             " is older than the 1.1 the game needs");
    if (sf::Texture::getMaximumSize() == 0) return driverProblem("OpenGL cannot create textures");
    return {};
}

}  // namespace

std::optional<GlVersion> parseGlVersion(const char* text) {
    if (!text) return std::nullopt;
    // Each number saturates, so a driver's nonsense never overflows.
    const auto readNumber = [&text](int& number) {
        if (*text < '0' || *text > '9') return false;
        for (; *text >= '0' && *text <= '9'; ++text) number = std::min(number * 10 + (*text - '0'), kLargestVersionPart);
        return true;
    };
    GlVersion version;
    if (!readNumber(version.major) || *text++ != '.' || !readNumber(version.minor)) return std::nullopt;
    return version;
}

std::string findOpenGlProblem() {
    static const std::string problem = [] {
        // A context the driver cannot make raises X errors; Xlib's own handler would end the process.
        const DisplayErrorTrap trap;
        const std::string found = findContextProblem();
        if (found.empty() && trap.caught()) return driverProblem("OpenGL could not be started");
        return found;
    }();
    return problem;
}
