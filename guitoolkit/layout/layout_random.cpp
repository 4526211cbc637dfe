/*
 * Routes seeding and draws either to an installed source or to the C generator, chosen afresh on
 * each call by whether the current source has a draw function.
 */
#include "guitoolkit/layout/layout_random.h"

#include <cstdlib>
#include <ctime>

namespace layout_random {

namespace {

Source& Current() {
    static Source source;
    return source;
}

} // namespace

Source SetSource(Source source) {
    Source previous = std::move(Current());
    Current() = std::move(source);
    return previous;
}

void SeedFromClock() {
    unsigned seed = static_cast<unsigned>(std::time(nullptr));
    const Source& s = Current();
    if (s.draw) {
        // A source with its own draws leaves the C generator unseeded, even when it has no seed
        // function.
        if (s.seed)
            s.seed(seed);
        return;
    }
    std::srand(seed);
}

int Draw() {
    const Source& s = Current();
    // RAND_MAX is larger here than the 15 bits the placements were tuned for.
    return s.draw ? s.draw() : std::rand() % (kDrawMax + 1);
}

double U() {
    return Draw() / double(kDrawMax);
}

double UBelowOne() {
    int d = Draw();
    while (d >= kDrawMax)
        d = Draw();
    return d / double(kDrawMax);
}

} // namespace layout_random
