#pragma once

#include <string>

// Writes every byte as two characters, 0x40 plus the high nibble then 0x40 plus the low nibble
// ('@' and 'A' to 'O'). The output is replaced.
void c_half_encode(unsigned char* data, int length, std::string& out);

// The reverse: takes the text in pairs while the first character of a pair is not NUL and fewer
// than length / 2 bytes were made; only the low 4 bits of each character count. An odd length
// decodes nothing. The buffer must hold length / 2 bytes; count receives the number stored.
void c_half_decode(const std::string& text, int length, unsigned char* data, int& count);
