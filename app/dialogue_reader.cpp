/*
 * Advances the chapter dialogue: text types out at 55 characters per second of dt, Back ends it at
 * once, and a confirm, click or attack after 0.2 seconds in the state first completes a half-typed
 * line, then steps to the next, ending after the last.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"

namespace {

constexpr float kTypingSpeed = 55.0f;
constexpr float kDialogueConfirmGuard = 0.2f;
constexpr float kWholeLine = 999.0f;

}  // namespace

const std::vector<DialogueLine>& ZiroDarezaduza::currentDialogue() const {
    const ChapterInfo& chapter = chapterTable()[std::clamp(dialogueChapter, 0, chapterCount - 1)];
    return dialogueOutro ? chapter.outro : chapter.intro;
}

void ZiroDarezaduza::updateDialogue(float dt) {
    dialogueTyped += kTypingSpeed * dt;
    if (input.menuBack) {
        finishDialogue();
        return;
    }
    if (!(input.menuConfirm || input.clicked || input.attackPressed) || !(stateTime > kDialogueConfirmGuard)) return;

    const std::vector<DialogueLine>& lines = currentDialogue();
    // Example: a 110-character line after one second has 55 typed, so the press sets dialogueTyped
    // to 999 and shows it whole.
    if (dialogueLine >= 0 && dialogueLine < int(lines.size()) && float(lines[dialogueLine].text.size()) > dialogueTyped) {
        dialogueTyped = kWholeLine;
        return;
    }
    ++dialogueLine;
    if (dialogueLine < int(lines.size()))
        dialogueTyped = 0.0f;
    else
        finishDialogue();
}
