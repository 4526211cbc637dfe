#pragma once
// The one random source of the placement routines. By default the C library's srand and rand (draws 0 to
// 32767 on this platform's RAND_MAX); tests install a scripted source so every placement can be replayed.
// The source is process-wide, like the generator it stands for; the routines run on the main thread only.

#include <functional>

namespace layout_random {

constexpr int kDrawMax = 32767;

struct Source {
    std::function<void(unsigned)> seed; // empty: seeding is ignored
    std::function<int()> draw;          // 0 .. kDrawMax
};

// Installs a source; an empty draw restores the default. Answers the source installed before.
Source SetSource(Source source);

// Seeds the source with the current time in seconds.
void SeedFromClock();
int Draw();
// A draw divided by kDrawMax: in [0, 1].
double U();
// Like U, but a draw of kDrawMax is drawn again: for a logarithm of 1 - U or an index of U * count, which
// the full draw would make infinite or one past the end.
double UBelowOne();

// Replaces the source for one scope.
class ScopedSource {
public:
    explicit ScopedSource(Source source) : m_previous(SetSource(std::move(source))) {}
    ~ScopedSource() { SetSource(std::move(m_previous)); }
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

private:
    Source m_previous;
};

} // namespace layout_random
