#pragma once
// Dotted IPv4 text to and from 32-bit values in host order (the first number is the top byte).
//
// The reader follows formatted-input rules number by number: white space may precede each number, a
// sign counts toward its three characters, leading zeros are fine (010 is 10), and nothing may stand
// between a number and the "." after it. Each number must lie in 0..255. The two forms differ only in
// what may follow the fourth number. Neither allocates.

#include <cstdint>

// Lenient form: trailing white space is accepted. 0 when the text is no address (or null).
uint32_t OV_AsciiToNetAddr(const char* text);

// Strict form: nothing at all may follow the fourth number. Sets ok; 0 and ok false on failure.
uint32_t OV_AsciiToNetAddr(const char* text, bool& ok);

// A new 16-byte array holding "a.b.c.d"; the caller releases it with delete[] (OV_DELETESTR).
char* OV_NetAddrToAscii(uint32_t address);

// Writes "a.b.c.d" and its terminator into buffer, which holds at least 16 bytes; returns the length.
int OV_NetAddrIntoAscii(uint32_t address, char* buffer);
