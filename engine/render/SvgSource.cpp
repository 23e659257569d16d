/*
 * Works on SVG as plain text, with no XML parser: sizes come from the root tag's attributes, and
 * placeholders are found by scanning for double braces. ReadDefaults needs the raw template,
 * because Fill replaces the placeholders in the listing too. The defaults it returns are then
 * passed to Fill, which prefers the sprite's own parameters. No state is kept between calls.
 */
#include "engine/render/SvgSource.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

// The value of attribute `name` inside one tag's text, or false.
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
    // The name may also turn up inside a longer name or a value, so each hit is tested and the
    // search moves on when it is not an attribute.
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        // Whitespace must come before the name, so looking for "width" passes over "stroke-width".
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t i = pos + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                size_t end = tag.find(tag[i], i + 1);
                if (end == std::string::npos) return false;
                value = tag.substr(i + 1, end - i - 1);
                return true;
            }
        }
        pos += name.size();
    }
    return false;
}

// A length in user units ("720", "720px", "10mm"); false for percentages and junk.
bool Length(const std::string& text, float& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (end == begin || !(v > 0)) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    // Zero marks an unknown unit. Absolute units are converted at 96 to the inch, so "10mm" gives
    // 10 * 96 / 25.4, about 37.8.
    float k = 0;
    if (unit.empty() || unit == "px") k = 1;
    else if (unit == "pt") k = 96.f / 72.f;
    else if (unit == "pc") k = 16;
    else if (unit == "mm") k = 96.f / 25.4f;
    else if (unit == "cm") k = 96.f / 2.54f;
    else if (unit == "in") k = 96;
    if (k == 0) return false;
    out = v * k;
    return true;
}

}  // namespace

bool SvgSource::ReadSize(const std::string& text, Vector2& size, std::string& error) {
    // The root element, past any XML declaration, comments and doctype.
    size_t pos = 0;
    while (true) {
        pos = text.find("<svg", pos);
        if (pos == std::string::npos) {
            error = "no <svg> element";
            return false;
        }
        char after = pos + 4 < text.size() ? text[pos + 4] : '\0';
        // The character after the name must end it, so a longer element name that merely begins
        // with "<svg" is skipped.
        if (std::isspace(static_cast<unsigned char>(after)) || after == '>' || after == '/') break;
        pos += 4;
    }
    size_t end = text.find('>', pos);
    if (end == std::string::npos) {
        error = "the <svg> element is not closed";
        return false;
    }
    std::string tag(1, ' ');  // a leading space lets every attribute start a word
    tag.append(text, pos + 4, end - pos - 4);

    std::string w, h, vb;
    float width = 0, height = 0;
    // A width of "100%" fails in Length and counts as not given, which lets the viewBox decide.
    bool hasW = Attribute(tag, "width", w) && Length(w, width);
    bool hasH = Attribute(tag, "height", h) && Length(h, height);
    float vbw = 0, vbh = 0;
    if (Attribute(tag, "viewBox", vb)) {
        // Commas become spaces because strtof skips leading whitespace only; "0,0,200,100" then
        // reads as four numbers.
        for (char& c : vb)
            if (c == ',') c = ' ';
        const char* p = vb.c_str();
        char* q = nullptr;
        float nums[4];
        int n = 0;
        for (; n < 4; ++n) {
            nums[n] = std::strtof(p, &q);
            if (q == p) break;
            p = q;
        }
        // The first two numbers are the viewBox origin and do not affect the size. A box with
        // fewer than four numbers or an empty side is ignored.
        if (n == 4 && nums[2] > 0 && nums[3] > 0) {
            vbw = nums[2];
            vbh = nums[3];
        }
    }
    if (hasW && hasH) {
        size = {width, height};
        return true;
    }
    // With a viewBox of 200 by 100, a width of 50 alone gives 50 by 25, and a height of 50 alone
    // gives 100 by 50.
    if (vbw > 0) {
        // One given side keeps the viewBox's shape.
        if (hasW) size = {width, width * vbh / vbw};
        else if (hasH) size = {height * vbw / vbh, height};
        else size = {vbw, vbh};
        return true;
    }
    error = "the <svg> element has no usable width/height or viewBox";
    return false;
}

namespace {

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// The placeholder name at `pos` ("{{NAME}}"), with `end` just past it; false when there is none.
bool Placeholder(const std::string& text, size_t pos, std::string& name, size_t& end) {
    if (text.compare(pos, 2, "{{") != 0) return false;
    size_t i = pos + 2;
    while (i < text.size() && NameChar(text[i])) ++i;
    // An empty name is no placeholder, nor is one holding a space or another character NameChar
    // refuses.
    if (i == pos + 2 || text.compare(i, 2, "}}") != 0) return false;
    name = text.substr(pos + 2, i - pos - 2);
    end = i + 2;
    return true;
}

}  // namespace

std::map<std::string, std::string> SvgSource::ReadDefaults(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t pos = 0;
    while ((pos = text.find("{{", pos)) != std::string::npos) {
        std::string name;
        size_t end = 0;
        if (!Placeholder(text, pos, name, end)) {
            pos += 2;
            continue;
        }
        size_t i = end;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            size_t v = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            // The value runs to the next whitespace, so it cannot contain spaces, and a closing
            // comment mark needs a space before it. The first default listed for a name wins.
            if (i > v && !out.count(name)) out[name] = text.substr(v, i - v);
        }
        pos = end;
    }
    return out;
}

// Fill inserts values unchecked, so this test has to be made before calling it. An empty value is
// refused too.
bool SvgSource::SafeValue(const std::string& value) {
    for (char c : value)
        if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '&' || c == '{' || c == '}') return false;
    return !value.empty();
}

std::string SvgSource::Fill(const std::string& text, const std::map<std::string, std::string>& params,
                            const std::map<std::string, std::string>& defaults, std::vector<std::string>* unused,
                            std::vector<std::string>* unfilled) {
    std::string out;
    out.reserve(text.size());
    std::map<std::string, bool> used;
    size_t pos = 0;
    while (true) {
        size_t at = text.find("{{", pos);
        if (at == std::string::npos) break;
        std::string name;
        size_t end = 0;
        if (!Placeholder(text, at, name, end)) {
            // Braces that open no placeholder are copied through as ordinary text.
            out.append(text, pos, at + 2 - pos);
            pos = at + 2;
            continue;
        }
        out.append(text, pos, at - pos);
        auto p = params.find(name);
        if (p != params.end()) {
            // The inserted value is not scanned again, so filling cannot recurse.
            out += p->second;
            used[name] = true;
        } else if (auto d = defaults.find(name); d != defaults.end()) {
            out += d->second;
        } else {
            out += "#ff00ff";
            // A name used several times is reported once, though each of its places gets the
            // magenta.
            if (unfilled && std::find(unfilled->begin(), unfilled->end(), name) == unfilled->end()) unfilled->push_back(name);
        }
        pos = end;
    }
    out.append(text, pos, std::string::npos);
    // A parameter counts as used even if its placeholder stands only in the template's comment.
    // Names are appended, so the caller's list keeps what it already held.
    if (unused)
        for (const auto& [name, value] : params)
            if (!used.count(name)) unused->push_back(name);
    return out;
}

}  // namespace engine
