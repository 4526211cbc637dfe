#pragma once
// The block walk over GIF data that splits an animated GIF into one-frame GIFs. Every read is bounded by the
// data: a block or a sub-block chain that runs past the end counts as a broken block, so the walk stops there
// and the load fails rather than reading beyond the buffer. Holds no Qt and no window, so the fuzz build can
// take it alone.

#include <cstddef>
#include <cstdint>
#include <vector>

enum GIFBlockTypes {
    BLOCK_UNKNOWN = 0,
    BLOCK_APPEXT = 1,
    BLOCK_COMMEXT = 2,
    BLOCK_CONTROLEXT = 3,
    BLOCK_PLAINTEXT = 4,
    BLOCK_IMAGE = 5,
    BLOCK_TRAILER = 6
};

// No graphic control extension: the frame has no delay of its own.
constexpr uint32_t kGifNoDelay = 0xFFFFFFFF;

struct GifFrameBlock {
    std::vector<uint8_t> gif; // a complete one-frame GIF: header, screen, global table, frame, trailer
    uint32_t delay = 0;       // hundredths of a second
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    uint32_t disposal = 0;
};

class CGifData {
public:
    // The data is borrowed and must outlive the object.
    CGifData(const uint8_t* data, size_t size);

    // Starts with "GIF" and holds the 13 bytes of header and logical screen descriptor.
    bool IsGif() const;
    int GetWidth() const;
    int GetHeight() const;
    // Bytes of the global colour table (0 without one).
    int GetGlobalColorTableSize() const { return m_globalTableSize; }
    // The global table's entry at the background index as 0x00BBGGRR; false without one.
    bool GetBackgroundColor(uint32_t& colorRef) const;

    // Back to the first block after the global colour table.
    void ResetDataPointer();
    GIFBlockTypes GetNextBlock() const;
    // The length of the block at the read offset; 0 for a broken block, -1 for an unrecognised one.
    int GetNextBlockLen() const;
    bool SkipNextBlock();
    bool SkipNextGraphicBlock();
    // The next frame as a one-frame GIF; false at the trailer, at an unrecognised or broken block.
    bool GetNextGraphicBlock(GifFrameBlock& frame);
    // Counts the graphic blocks from the start (the read offset is left at the end of the walk).
    int CountGraphicBlocks();
    // Whether a walk since the last count stopped at a block running past the end of the data, rather than
    // at the trailer or an unrecognised byte.
    bool IsBroken() const { return m_broken; }

protected:
    // The bytes of the sub-block chain at pos, with its terminator; -1 when it runs past the data.
    int GetSubBlocksLen(size_t pos) const;

private:
    bool Has(size_t pos, size_t count) const { return pos <= m_size && count <= m_size - pos; }
    uint8_t At(size_t pos) const { return Has(pos, 1) ? m_data[pos] : 0; }
    int Word(size_t pos) const { return At(pos) | (At(pos + 1) << 8); }
    int LocalTableSize(size_t imagePos) const;
    // Skips blocks until stop holds for the one at the read offset (its type in type); false when a skip
    // fails.
    bool SkipUntil(bool (*stop)(GIFBlockTypes), GIFBlockTypes& type);
    // Moves to the next image or plain-text block, past a graphic control extension and the extensions that
    // follow it; false at the trailer, an unrecognised or a broken block.
    bool SkipToFrame(GIFBlockTypes& type);

    const uint8_t* m_data;
    size_t m_size;
    int m_globalTableSize = 0;
    size_t m_offset = 0;
    bool m_broken = false;
};
