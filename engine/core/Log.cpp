#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {
std::deque<std::string>& ring() {
    static std::deque<std::string> r;
    return r;
}
}  // namespace

void LogBuffer::Write(std::string line) {
    if (echoToStderr) std::fprintf(stderr, "%s\n", line.c_str());
    auto& r = ring();
    r.push_back(std::move(line));
    while (r.size() > capacity) r.pop_front();
}

std::vector<std::string> LogBuffer::Lines() { return {ring().begin(), ring().end()}; }

bool LogBuffer::Contains(const std::string& fragment) {
    for (const auto& l : ring())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void LogBuffer::Clear() { ring().clear(); }

}  // namespace engine
