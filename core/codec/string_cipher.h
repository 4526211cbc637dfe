#pragma once

#include <cstdint>
#include <string>

// The string cipher of map files: hyperlink comments and rich-text codes are stored as its cipher
// text, so the output is part of the map format. Three-key triple DES in ECB mode under the key of
// CipherKeys, the text padded with 1 to 8 bytes 0x07, written in base64 with '+' and '/' replaced
// by '@' and '$' so the result fits on one line and in XML element text.
//
// Deciphering turns every byte 0x07 into the end of the text, so a plain text holding 0x07 comes
// back cut off before it. Texts end at their first NUL.
extern "C" {

// A null text counts as the empty text. The result is freed with Release.
char* DesEncrypt(const char* text);
// Never fails: cipher text not made with this key gives meaningless bytes. Freed with Release.
char* DesDecrypt(const char* cipher);
// DesEncrypt of the value's decimal text. Freed with Release.
char* DesEncryptLong(int32_t value);
// True and the value stored when the plain text is a run of decimal digits (the empty text gives
// 0) that fits the value; false otherwise, the value untouched.
bool DesDecryptLong(const char* cipher, int32_t* value);
// Frees a text returned by the functions above; null is ignored.
void Release(char* text);
}

std::string Str_DesEncrypt(const std::string& text);
std::string Str_DesDecrypt(const std::string& cipher);
std::string Str_DesEncryptLong(int32_t value);

// The forms the map components call: the result replaces out.
void Str_DesEncrypt(std::string& out, const std::string& in);
void Str_DesDecrypt(std::string& out, const std::string& in);
