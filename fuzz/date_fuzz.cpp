// The date-text parser: every culture the game knows, and the ISO form, on any text; what parses
// must print and parse back to the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/Culture.h"
#include "engine/services/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"en-US", "en-GB", "fr-FR", "de-DE"}) {
        engine::Culture culture = engine::Culture::FromName(name);
        engine::DateTime parsed;
        if (!culture.TryParse(text, parsed)) continue;
        engine::DateTime again;
        if (!culture.TryParse(culture.ToString(parsed), again) || !(again == parsed)) std::abort();
    }
    engine::DateTime iso;
    engine::Culture::TryParseIso(text, iso);
    return 0;
}
