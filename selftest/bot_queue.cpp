/*
 * Builds the chapter order for the bot run, either from a half-open range or by splitting a
 * comma-separated list, with every entry clamped against chapterCount.
 */
#include "selftest/bot_queue.h"

#include <algorithm>

#include "content/chapter_table.h"
#include "selftest/test_env.h"

namespace {

int clampChapter(int chapter) { return std::clamp(chapter, 0, chapterCount - 1); }

}  // namespace

std::deque<int> botChapterQueue(int from, int to, const std::string& list) {
    std::deque<int> queue;
    if (list.empty()) {
        // Both bounds clamp to 0..chapterCount because the end is exclusive; when from is not
        // below to, the queue is empty.
        const int first = std::clamp(from, 0, chapterCount);
        const int end = std::clamp(to, 0, chapterCount);
        for (int chapter = first; chapter < end; ++chapter) queue.push_back(chapter);
        return queue;
    }
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        // Each piece between commas is parsed on its own; "3,7" queues 3 then 7. After a trailing
        // comma, start equals the size, so the loop ends without adding anything.
        queue.push_back(clampChapter(parseLeadingInt(list.substr(start, end - start))));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return queue;
}
