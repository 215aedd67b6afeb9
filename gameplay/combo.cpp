#include <algorithm>
#include <string>

#include "app/zirodarezaduza.h"

namespace {

constexpr int kPaidFrom = 3;
constexpr int kShowboatRelics = 30;
constexpr float kBannerTime = 2.5f;

const char* comboWord(int count) {
    if (count >= 12) return "UNSTOPPABLE";
    if (count >= 8) return "AWESOME";
    if (count >= 5) return "GREAT";
    return "NICE";
}

}  // namespace

// The chain is over: three or more defeats in a row pay n (n - 1) / 2 sparks, twice that
// with the Showboat perk; every chain counts toward the best.
void ZiroDarezaduza::endCombo() {
    const int n = comboCount;
    if (n >= kPaidFrom) {
        int payout = n * (n - 1) / 2;
        if (relicCount() >= kShowboatRelics) payout *= 2;
        sparks += payout;
        comboBannerText =
            std::string(comboWord(n)) + "!   " + std::to_string(n) + " in a row   +" + std::to_string(payout) + " sparks";
        comboBannerTimer = kBannerTime;
        playSound(SoundId::Pickup, 0.8f);
    }
    bestCombo = std::max(bestCombo, n);
    comboCount = 0;
}
