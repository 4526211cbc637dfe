/*
 * Builds the colour record on the first call and returns that same object by reference afterwards.
 */
#include "graphics/drawtool/global_color.h"

_tagGlobalColor& GlobalColor() {
    static _tagGlobalColor colors;
    return colors;
}
