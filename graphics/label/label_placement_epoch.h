#pragma once
// Counts the changes to what label placement reads (label polygons and placement flags, the label
// settings) made outside a placement pass. A page compares the count between two paints to tell whether
// the outcome of its last placement searches still holds. A pass's own changes do not count: it opens a
// Pass for as long as it places and draws. Main thread only.

#include <cstdint>

class LabelPlacementEpoch {
public:
    static void NoteChange() {
        if (s_passDepth == 0)
            ++s_count;
    }
    static uint64_t Count() { return s_count; }

    class Pass {
    public:
        Pass() { ++s_passDepth; }
        ~Pass() { --s_passDepth; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

private:
    static inline uint64_t s_count = 0;
    static inline int s_passDepth = 0;
};
