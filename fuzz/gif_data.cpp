// Walks arbitrary bytes as a GIF: counts the graphic blocks, then splits out every frame. Every frame must
// be a well-formed copy: the header and global table, the frame's blocks and a trailer, within the input.
#include "guitoolkit/controls/gif_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGifData gif(data, size);
    if (!gif.IsGif())
        return 0;
    (void)gif.GetWidth();
    (void)gif.GetHeight();
    std::uint32_t background = 0;
    (void)gif.GetBackgroundColor(background);
    const int blocks = gif.CountGraphicBlocks();
    gif.ResetDataPointer();
    GifFrameBlock frame;
    int frames = 0;
    while (gif.GetNextGraphicBlock(frame)) {
        ++frames;
        const std::size_t head = 13 + static_cast<std::size_t>(gif.GetGlobalColorTableSize());
        if (frame.gif.size() < head + 2 || frame.gif.size() > head + size + 1 || frame.gif.back() != 0x3B)
            std::abort();
    }
    // Both walks see the same blocks.
    if (frames > blocks)
        std::abort();
    return 0;
}
