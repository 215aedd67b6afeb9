#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "level/chapter_builder.h"

// The region select screen shows the chapter's own level, without the variety pass.
void ZiroDarezaduza::buildRegionPreview() {
    regionPreviewLevel = buildChapterLevel(std::clamp(currentChapter, 0, chapterCount - 1));
}
