/*
 * Hands the text to the markup number reader for 32-bit integers.
 */
#include "core/storage/decimal_field.h"

#include "platform/markup/number_text.h"

int DecimalField::Parse(std::string_view text) {
    return vexa::markup::ParseLeadingInt32(text);
}
