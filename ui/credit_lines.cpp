/*
 * Builds the credit text lists once, on first call, and hands out references to the same static
 * vectors after that.
 */
#include "ui/credit_lines.h"

const std::vector<std::string>& creditLines() {
    static const std::vector<std::string> lines = {
        "ZiroDarezaduza",
        "",
        "The rurazuveva speaks again.",
        "",
        "Dulk: Sl, Fr, Tr, Viz, Tasbrek",
        "Olth: Sr, Pr, Lt, aLt",
        "Qwel: Wr, Cl, Shl",
        "Fask: Zt, Gst, Vlt",
        "Tusp: Nk, Rw, Tk",
        "",
        "and the first words: Vrix, Reflect, Tide, Spark, Tick,",
        "Sweet, Ember, Frost and Story",
        "",
        "Thank you for playing.",
    };
    return lines;
}

// The plain list with the Stones' two lines and a gap before the peoples.
const std::vector<std::string>& creditLinesWithShards() {
    static const std::vector<std::string> lines = [] {
        // Index 4 is after the title, a blank, the tagline and another blank, so this depends on
        // the first four entries of creditLines().
        constexpr std::ptrdiff_t kBeforePeoples = 4;
        std::vector<std::string> list = creditLines();
        // Three lines go in: two of text and a blank spacer.
        list.insert(list.begin() + kBeforePeoples,
                    {"With all ten Verse Shards, the Origin Stone and the Omega Stone",
                     "shine whole again, and no one will ever hold them alone.", ""});
        return list;
    }();
    return lines;
}
