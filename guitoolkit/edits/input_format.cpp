/*
 * Keeps the allowed characters as a plain list that each test scans from the front; while the list
 * is empty every character is refused.
 */
#include "guitoolkit/edits/input_format.h"

#include <algorithm>

void BaseFormat::SetAllowedChars(const char* chars, int count) {
    m_allowedChars.clear();
    if (chars && count > 0)
        m_allowedChars.assign(chars, chars + count);
}

bool BaseFormat::IsCharAllowed(char c) {
    return std::find(m_allowedChars.begin(), m_allowedChars.end(), c) != m_allowedChars.end();
}
