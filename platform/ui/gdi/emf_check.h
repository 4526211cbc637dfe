#pragma once
// The structural check every enhanced metafile passes before the converter sees it. The converter trusts
// the sizes, counts and offsets it reads, so this walks the records the way it does and refuses the file
// when any of them reaches outside its record or the buffer. All arithmetic is 64-bit: no field, however
// large, can wrap a sum back inside.
//
// Checked: the header (its size, description text and pixel-format block lie inside it, the object table
// size), each record's frame (at least the eight-byte head, a multiple of four, inside the buffer, at least
// the fixed part of its type), the point, count and polygon arrays, text strings and spacing arrays, region
// data, palettes, gradient vertices, style entries, and embedded bitmaps (header, colour table and pixel
// rows inside the record, a bounded pixel count). Object indexes stay below the header's table size. The
// walk must end at an end-of-file record. Strings the converter reads up to a terminator (the header's
// description, single-byte text, text given without a count) must meet one before the buffer ends.
// Run-length compressed bitmaps are refused: the converter's decoder for them cannot be trusted with hostile
// rows. So is text given as glyph numbers: the converter's glyph lookup shuts the font library down under
// the toolkit, which aborts the process.

#include <cstddef>

namespace vexa::ui {

// Whether the bytes hold a metafile the converter may be given.
bool IsSoundEmf(const void* data, std::size_t size);

} // namespace vexa::ui
