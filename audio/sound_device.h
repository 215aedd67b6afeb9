#pragma once

// Whether the system's default sound device opens. Without one the game runs silently:
// no effect bank and no music tracks are made, so nothing floods the error output.
bool soundDeviceAvailable();
