#pragma once
// Scripted draws for the placement routines: a list of raw draws (0 .. 32767) taken in turn and repeated.

#include "guitoolkit/layout/layout_random.h"
#include "guitoolkit/layout/map_position_algorithm.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace layout_test {

// A placement record with an id, a position and a name made from the id.
inline MapPA_Node Node(int id, int x = 0, int y = 0) {
    MapPA_Node n;
    n.id = id;
    n.x = x;
    n.y = y;
    n.name = "n" + std::to_string(id);
    return n;
}

// Fixed pseudo-random draws, every seventh one the full draw of 32767.
inline std::vector<int> VariedDraws(size_t count, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(i % 7 == 0 ? 32767 : int(random() % 32767));
    return out;
}

class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> values)
        : m_state(std::make_shared<State>(State{std::move(values), 0, 0})),
          m_scope(layout_random::Source{[](unsigned) {},
                                        [s = m_state] {
                                            int v = s->values[s->next % s->values.size()];
                                            ++s->next;
                                            ++s->drawn;
                                            return v;
                                        }}) {}

    int Drawn() const { return m_state->drawn; }

private:
    struct State {
        std::vector<int> values;
        size_t next;
        int drawn;
    };
    std::shared_ptr<State> m_state;
    layout_random::ScopedSource m_scope;
};

} // namespace layout_test
