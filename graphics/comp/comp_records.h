#pragma once
// Record helpers shared by the component classes: 32-bit fields in XML as the stored pages hold them
// (written as signed decimals, read back from signed or unsigned text) and fonts as element groups.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <string>

class CMarkup;

namespace comprec {

// Adds the value as a signed 32-bit decimal (0xFFFFFFFF is "-1").
void AddU32(CMarkup& xml, const char* name, uint32_t value);
// The next element of that name read as a 32-bit value from signed or unsigned text; false (value kept)
// when none follows.
bool ReadU32(CMarkup& xml, const char* name, uint32_t& value);
bool ReadI32(CMarkup& xml, const char* name, int32_t& value);

// An element holding the font's members (Height ... PitchAndFamily, FaceName).
void AddFont(CMarkup& xml, const char* name, const vexa::ui::LOGFONT& font);
// Reads the font element of that name into font. With required, a missing element or child fails (false);
// otherwise a missing child keeps its member and a missing element answers false with font unchanged.
// A face name longer than the font holds is cut.
bool ReadFont(CMarkup& xml, const char* name, vexa::ui::LOGFONT& font, bool required);

} // namespace comprec
