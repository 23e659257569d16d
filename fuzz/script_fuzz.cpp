// The --script reader on any bytes: it parses or names the line, and its message is plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ScriptParse p = app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    for (unsigned char c : p.error)
        if (c < 0x20 || c >= 0x7f) std::abort();  // raw bytes must never reach the terminal
    return 0;
}
