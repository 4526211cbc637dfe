#include "guitoolkit/controls/gif_data.h"

#include <cstring>

namespace {

constexpr size_t kScreenEnd = 13; // header (6) and logical screen descriptor (7)

bool IsEnd(GIFBlockTypes type) {
    return type == BLOCK_UNKNOWN || type == BLOCK_TRAILER;
}

bool IsFrameOrEnd(GIFBlockTypes type) {
    return type == BLOCK_IMAGE || type == BLOCK_PLAINTEXT || IsEnd(type);
}

bool IsGraphicOrEnd(GIFBlockTypes type) {
    return type == BLOCK_CONTROLEXT || IsFrameOrEnd(type);
}

int TableBytes(uint8_t packed) {
    return 3 * (1 << ((packed & 0x07) + 1));
}

} // namespace

CGifData::CGifData(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {
    if (IsGif() && (At(10) & 0x80))
        m_globalTableSize = TableBytes(At(10));
    ResetDataPointer();
}

bool CGifData::IsGif() const {
    return m_size >= kScreenEnd && std::memcmp(m_data, "GIF", 3) == 0;
}

int CGifData::GetWidth() const {
    return IsGif() ? Word(6) : 0;
}

int CGifData::GetHeight() const {
    return IsGif() ? Word(8) : 0;
}

bool CGifData::GetBackgroundColor(uint32_t& colorRef) const {
    if (m_globalTableSize == 0)
        return false;
    const size_t entry = kScreenEnd + 3 * size_t(At(11));
    if (!Has(entry, 3))
        return false;
    colorRef = uint32_t(At(entry)) | (uint32_t(At(entry + 1)) << 8) | (uint32_t(At(entry + 2)) << 16);
    return true;
}

void CGifData::ResetDataPointer() {
    m_offset = kScreenEnd + size_t(m_globalTableSize);
}

GIFBlockTypes CGifData::GetNextBlock() const {
    switch (At(m_offset)) {
    case 0x21:
        switch (At(m_offset + 1)) {
        case 0xFF:
            return BLOCK_APPEXT;
        case 0xFE:
            return BLOCK_COMMEXT;
        case 0xF9:
            return BLOCK_CONTROLEXT;
        case 0x01:
            return BLOCK_PLAINTEXT;
        default:
            return BLOCK_UNKNOWN;
        }
    case 0x2C:
        return BLOCK_IMAGE;
    case 0x3B:
        return BLOCK_TRAILER;
    default:
        return BLOCK_UNKNOWN;
    }
}

int CGifData::GetSubBlocksLen(size_t pos) const {
    size_t length = 0;
    while (true) {
        if (!Has(pos + length, 1))
            return -1;
        const uint8_t count = At(pos + length);
        length += size_t(count) + 1;
        if (count == 0)
            return static_cast<int>(length);
        if (length > m_size)
            return -1;
    }
}

int CGifData::LocalTableSize(size_t imagePos) const {
    const uint8_t packed = At(imagePos + 9);
    return (packed & 0x80) ? TableBytes(packed) : 0;
}

int CGifData::GetNextBlockLen() const {
    auto withSubBlocks = [this](size_t head) {
        const int chain = GetSubBlocksLen(m_offset + head);
        return chain <= 0 ? 0 : static_cast<int>(head) + chain;
    };
    switch (GetNextBlock()) {
    case BLOCK_APPEXT:
        return withSubBlocks(14);
    case BLOCK_COMMEXT:
        return withSubBlocks(2);
    case BLOCK_CONTROLEXT:
        return 8;
    case BLOCK_PLAINTEXT:
        return withSubBlocks(15);
    case BLOCK_IMAGE:
        if (!Has(m_offset, 11))
            return 0;
        return withSubBlocks(11 + size_t(LocalTableSize(m_offset)));
    case BLOCK_TRAILER:
        return 1;
    default:
        return -1;
    }
}

bool CGifData::SkipNextBlock() {
    if (m_size == 0)
        return false;
    const int length = GetNextBlockLen();
    if (length == -1)
        return false;
    if (length <= 0 || !Has(m_offset, size_t(length))) {
        m_broken = true;
        return false;
    }
    m_offset += size_t(length);
    return true;
}

bool CGifData::SkipUntil(bool (*stop)(GIFBlockTypes), GIFBlockTypes& type) {
    type = GetNextBlock();
    while (!stop(type)) {
        if (!SkipNextBlock())
            return false;
        type = GetNextBlock();
    }
    return true;
}

bool CGifData::SkipToFrame(GIFBlockTypes& type) {
    if (!SkipUntil(IsGraphicOrEnd, type) || IsEnd(type))
        return false;
    // A graphic control extension and any extensions after it belong to the image or text that follows.
    if (type == BLOCK_CONTROLEXT && (!SkipNextBlock() || !SkipUntil(IsFrameOrEnd, type) || IsEnd(type)))
        return false;
    return true;
}

bool CGifData::SkipNextGraphicBlock() {
    GIFBlockTypes type = BLOCK_UNKNOWN;
    return SkipToFrame(type) && SkipNextBlock();
}

bool CGifData::GetNextGraphicBlock(GifFrameBlock& frame) {
    frame = GifFrameBlock{};
    GIFBlockTypes type = BLOCK_UNKNOWN;
    if (!SkipUntil(IsGraphicOrEnd, type) || IsEnd(type))
        return false;
    const size_t start = m_offset;
    if (type == BLOCK_CONTROLEXT) {
        if (!Has(m_offset, 8))
            return false;
        frame.disposal = (At(m_offset + 3) >> 2) & 0x07;
        frame.delay = uint32_t(Word(m_offset + 4));
    } else {
        frame.delay = kGifNoDelay;
    }
    if (!SkipToFrame(type))
        return false;
    if (type == BLOCK_IMAGE) {
        frame.left = Word(m_offset + 1);
        frame.top = Word(m_offset + 3);
        frame.width = Word(m_offset + 5);
        frame.height = Word(m_offset + 7);
    }
    if (!SkipNextBlock())
        return false;

    const size_t head = kScreenEnd + size_t(m_globalTableSize);
    if (!Has(0, head))
        return false;
    frame.gif.reserve(head + (m_offset - start) + 1);
    frame.gif.assign(m_data, m_data + head);
    frame.gif.insert(frame.gif.end(), m_data + start, m_data + m_offset);
    frame.gif.push_back(0x3B);
    return true;
}

int CGifData::CountGraphicBlocks() {
    ResetDataPointer();
    m_broken = false;
    int count = 0;
    while (SkipNextGraphicBlock())
        ++count;
    return count;
}
