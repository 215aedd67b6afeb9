/*
 * Moves into the program's folder, then runs the game with the VAVEZE_TEST environment value.
 */
#include "app/zirodarezaduza.h"
#include "platform/platform.h"

int main() {
    enterProgramFolder();
    return runGame(getEnv("VAVEZE_TEST"));
}
