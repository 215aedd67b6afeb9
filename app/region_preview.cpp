#include "app/zirodarezaduza.h"

// Stand-ins until the chapter level builder lands: the preview is an empty level of
// the chapter's world, so region select offers the Crossroads alone.

void ZiroDarezaduza::buildRegionPreview() {
    regionPreviewLevel = Level{};
    regionPreviewLevel.chapter = currentChapter;
    regionPreviewLevel.world = currentChapter / 2;
}

std::vector<RegionChoice> ZiroDarezaduza::regionPreviewChoices() const { return {}; }
