#include "app/zirodarezaduza.h"

// Stand-in until the chapter level builder lands: an empty level of the chapter's
// world, so region select offers the Crossroads alone.
void ZiroDarezaduza::buildRegionPreview() {
    initLevel(regionPreviewLevel);
    regionPreviewLevel.chapter = currentChapter;
    regionPreviewLevel.world = currentChapter / 2;
}
