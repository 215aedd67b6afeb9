#pragma once

#include <string>
#include <vector>

// A fuzz target's check: takes one input whole and returns an empty string when every
// invariant holds, else what broke. One check per file in fuzz/checks/, registered under
// the target's name with ZD_FUZZ_TARGET; the fuzz binary of that name runs it, and the unit
// tests replay fuzz/corpus/NAME/ and fuzz/regressions/NAME/ through it.
using FuzzCheck = std::string (*)(const std::string& input);

struct FuzzTarget {
    const char* name;
    FuzzCheck check;
};

// Every check linked into this program, in registration order.
const std::vector<FuzzTarget>& fuzzTargets();
bool registerFuzzTarget(const char* name, FuzzCheck check);

#define ZD_FUZZ_TARGET(name, check) \
    [[maybe_unused]] static const bool zdFuzzTargetRegistered_##name = registerFuzzTarget(#name, check)
