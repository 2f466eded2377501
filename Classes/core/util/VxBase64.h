#pragma once

#include <string>

namespace zavolo {

// Standard Base64 (RFC 4648: "+" and "/", "=" padding) over bytes. Decoding skips every character outside the
// alphabet, so text broken into lines decodes as it would whole. Any thread.
class VxBase64 {
public:
    // Writes the text and a NUL when `capacity` holds them, and sets it to the text's length; answers 1, or 0 having
    // written nothing.
    static int encode(const unsigned char* bytes, unsigned long count, char* output, unsigned long& capacity);
    // Replaces `output` by the text; answers 1.
    static int encode(const unsigned char* bytes, unsigned long count, std::string& output);
    // Writes the bytes and sets `capacity` to their count; answers 1, or 0 when they do not fit.
    static int decode(const std::string& text, unsigned char* output, unsigned long& capacity);
    // The same for a zero-terminated text; `length` is not used.
    static int decode(const char* text, unsigned long length, unsigned char* output, unsigned long& capacity);
};

}  // namespace zavolo
