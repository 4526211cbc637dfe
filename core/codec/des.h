#pragma once

#include <cstddef>
#include <cstdint>

// DES and triple DES block cipher, used by the string cipher (triple DES, ECB) and the settings
// cipher (DES, CBC). Blocks and keys are read with byte 0 as the most significant byte; the parity
// bit of each key byte is ignored and weak keys are accepted.
//
// Every multi-block operation takes a length in bytes that should be a multiple of 8; only whole
// blocks are processed, so a trailing partial block is neither read nor written. Input and output
// may be the same memory.

// Subkeys of one DES key. Each 48-bit subkey is two words: the first holds the 6-bit groups for
// S-boxes 1-4, the second for S-boxes 5-8, one group per byte in its low 6 bits.
struct DesContext {
    uint32_t esk[32]; // encryption subkeys, rounds 1-16
    uint32_t dsk[32]; // decryption subkeys: the same in reverse order
};

// Subkeys of a triple-DES key K1, K2, K3.
struct Des3Context {
    uint32_t esk[96]; // E(K1), D(K2), E(K3)
    uint32_t dsk[96]; // D(K3), E(K2), D(K1)
};

void DesSetKey(DesContext& ctx, const unsigned char key[8]);
void DesEncryptBlock(const DesContext& ctx, const unsigned char input[8], unsigned char output[8]);
void DesDecryptBlock(const DesContext& ctx, const unsigned char input[8], unsigned char output[8]);

// CBC over whole blocks; afterwards iv holds the last cipher block (the next call chains on).
void DesCbcEncrypt(const DesContext& ctx, unsigned char iv[8], const unsigned char* input,
                   unsigned char* output, std::size_t length);
void DesCbcDecrypt(const DesContext& ctx, unsigned char iv[8], const unsigned char* input,
                   unsigned char* output, std::size_t length);

// Two-key triple DES: K1 = bytes 0-7, K2 = bytes 8-15, K3 = K1.
void Des3SetKey2(Des3Context& ctx, const unsigned char key[16]);
// Three-key triple DES: K1 = bytes 0-7, K2 = bytes 8-15, K3 = bytes 16-23.
void Des3SetKey3(Des3Context& ctx, const unsigned char key[24]);

void Des3EncryptBlock(const Des3Context& ctx, const unsigned char input[8], unsigned char output[8]);
void Des3DecryptBlock(const Des3Context& ctx, const unsigned char input[8], unsigned char output[8]);

void Des3EcbEncrypt(const Des3Context& ctx, const unsigned char* input, unsigned char* output,
                    std::size_t length);
void Des3EcbDecrypt(const Des3Context& ctx, const unsigned char* input, unsigned char* output,
                    std::size_t length);

// Triple-DES CBC; the caller's iv is only read (the operations chain on a copy).
void Des3CbcEncrypt(const Des3Context& ctx, const unsigned char iv[8], const unsigned char* input,
                    unsigned char* output, std::size_t length);
void Des3CbcDecrypt(const Des3Context& ctx, const unsigned char iv[8], const unsigned char* input,
                    unsigned char* output, std::size_t length);

// Completes the module interface but runs no test: prints a notice and returns 1.
int Des3SelfTest();
