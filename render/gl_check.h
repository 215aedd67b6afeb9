#pragma once

#include <optional>
#include <string>

struct GlVersion {
    int major = 0;
    int minor = 0;
};

// The version at the start of a GL_VERSION text ("2.1 Mesa 22.3.6"); nothing when the text is
// missing or does not start with "major.minor".
std::optional<GlVersion> parseGlVersion(const char* text);

// Why OpenGL cannot draw here, as one line for the player; empty when a context of OpenGL 1.1
// or later is made and can create textures. Ask only once the display offers OpenGL at all
// (findDisplayProblem): the window library crashes making a context on an X server without GLX.
// The driver is asked once a run; later calls give its first answer.
std::string findOpenGlProblem();
