/*
 * Holds the registered checks in a function-local static, so registrations from other files'
 * static initializers find it already constructed.
 */
#include "fuzz/checks/fuzz_check.h"

namespace {

std::vector<FuzzTarget>& registry() {
    static std::vector<FuzzTarget> targets;
    return targets;
}

}  // namespace

const std::vector<FuzzTarget>& fuzzTargets() { return registry(); }

bool registerFuzzTarget(const char* name, FuzzCheck check) {
    registry().push_back({name, check});
    return true;
}
