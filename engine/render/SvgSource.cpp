#include "engine/render/SvgSource.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

// The value of attribute `name` inside one tag's text, or false.
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t i = pos + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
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
    if (end == begin || !(v > 0)) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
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
        if (std::isspace(static_cast<unsigned char>(after)) || after == '>' || after == '/') break;
        pos += 4;
    }
    size_t end = text.find('>', pos);
    if (end == std::string::npos) {
        error = "the <svg> element is not closed";
        return false;
    }
    std::string tag = " " + text.substr(pos + 4, end - pos - 4);

    std::string w, h, vb;
    float width = 0, height = 0;
    bool hasW = Attribute(tag, "width", w) && Length(w, width);
    bool hasH = Attribute(tag, "height", h) && Length(h, height);
    float vbw = 0, vbh = 0;
    if (Attribute(tag, "viewBox", vb)) {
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
        if (n == 4 && nums[2] > 0 && nums[3] > 0) {
            vbw = nums[2];
            vbh = nums[3];
        }
    }
    if (hasW && hasH) {
        size = {width, height};
        return true;
    }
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

std::string SvgSource::Substitute(const std::string& text, const std::map<std::string, std::string>& params,
                                  std::vector<std::string>* unused) {
    std::string out = text;
    for (const auto& [name, value] : params) {
        if (name.empty()) continue;
        bool found = false;
        size_t pos = 0;
        while ((pos = out.find(name, pos)) != std::string::npos) {
            out.replace(pos, name.size(), value);
            pos += value.size();
            found = true;
        }
        if (!found && unused) unused->push_back(name);
    }
    return out;
}

}  // namespace engine
