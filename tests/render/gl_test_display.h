#pragma once

// GL tests call this first and skip when it is false. While any test runs it keeps one GL
// context, and so one connection to the X server, open until the whole run ends: Xvfb resets
// itself whenever its last client leaves, and a test that connects during that reset cannot
// open the display.
bool glTestDisplayReady();
