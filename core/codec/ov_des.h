#pragma once

#include <string>

// Keeps short secrets (proxy password, device login secrets) out of plain sight in settings files
// and device records. The scramble and the DES key come from CipherKeys.
class OVDes {
public:
    // A text of up to 127 characters as uppercase hexadecimal digits: a length character, the
    // text and, for texts under 10 characters, a fixed filler, scrambled by RevertStr. A null or
    // longer text gives the empty text.
    static std::string SimpleEncrypt(const char* text);
    // The reverse. A text with a character other than '0'-'9' and 'A'-'Z', or whose first decoded
    // byte is no valid length, is a plain value and comes back unchanged; null gives "".
    static std::string SimpleDecrypt(const char* text);
    // Self-inverse scramble in place: swaps the characters at every even position i below m / 2
    // with those at m - 1 - i, then substitutes letters and digits. Other bytes stay.
    static void RevertStr(char* text);

    // Single DES in CBC mode from the fixed initial vector, over the whole blocks of length bytes.
    static void Encrypt(const char* input, char* output, int length);
    static void Decrypt(const char* input, char* output, int length);
};
