/*
 * Turns JSON text into a tree and hands out DataNode handles that carry a path and their file, so
 * a read can check kind and range and name the exact spot when it falls back. Load checks the file
 * on disk and passes its text to FromText, which checks size and nesting before it parses.
 * Problems go to the log and into a list that copies of a DataFile share. Nodes point into the
 * tree and at the DataFile itself, so the file must outlive them and stay where it is.
 */
#include "engine/data/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// How deep the text's arrays and objects nest, up to `limit` + 1 (strings skipped), and the line
// where it first goes past `limit`.
int NestingDepth(const std::string& text, int limit, int& line) {
    int depth = 0;
    bool inString = false;
    line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Step over the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket too many: with limit 2, "[[[" returns 3 and the rest is
            // not looked at.
            if (++depth > limit) return depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // This is the depth still open at the end, 0 when the brackets balance, and not the deepest
    // level met. The result is only good for comparing with the limit.
    return depth;
}

}  // namespace

DataFile DataFile::Load(const std::string& path, const std::string& name) {
    DataFile f;
    f.name_ = name.empty() ? path : name;
    auto fail = [&](const std::string& why) {
        f.errors_->push_back(f.name_ + (name.empty() ? "" : " (" + path + ")") + ": " + why);
        LogWarning(f.errors_->back());
        return f;
    };
    std::error_code ec;
    // On some systems a folder opens as a stream and reads as nothing, so it is told apart here to
    // give a clear message.
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a file");
    // When the size cannot be told, the check is passed over: either the open below fails, or
    // FromText measures the text that was read.
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxBytes)
        return fail("is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxBytes) + " a data file may hold; not read");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), f.name_);
}

DataFile DataFile::FromText(const std::string& text, const std::string& name) {
    DataFile f;
    f.name_ = name;
    auto fail = [&](const std::string& why) {
        f.errors_->push_back(name + ": " + why);
        LogWarning(f.errors_->back());
        return f;
    };
    // Text can come here without passing through Load, so the size is checked again.
    if (text.size() > kMaxBytes)
        return fail(std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) + " a data file may hold; not read");
    int line = 0;
    if (NestingDepth(text, kMaxDepth, line) > kMaxDepth)
        return fail("nested more than " + std::to_string(kMaxDepth) + " levels deep (line " + std::to_string(line) + "); not read");
    // With exceptions turned off, a syntax fault gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        // Find the line of the fault for the message: parse again with the throwing form.
        std::string where;
        try {
            auto probe = nlohmann::json::parse(text);
            (void)probe;
        } catch (const nlohmann::json::parse_error& e) {
            where = e.what();
        }
        f.errors_->push_back(name + ": not valid JSON (" + where + ")");
        LogWarning(f.errors_->back());
        return f;
    }
    f.json_ = std::move(j);
    f.loaded_ = true;
    return f;
}

DataNode DataFile::root() const { return DataNode(&json_, "", this); }

// Walks both trees together as long as both sides are objects; anything else, arrays included, is
// replaced whole and its path noted. A key the base lacks starts as null and so is replaced too.
// Merging {"a":{"x":2,"y":3}} over {"a":{"x":1}} gives x 2 and y 3, with origins for /a/x and
// /a/y.
static void Merge(nlohmann::json& into, const nlohmann::json& from, const std::string& path,
                  std::map<std::string, std::string>& origins, const std::string& name) {
    if (into.is_object() && from.is_object()) {
        for (auto it = from.begin(); it != from.end(); ++it) Merge(into[it.key()], it.value(), path + "/" + it.key(), origins, name);
    } else {
        into = from;
        origins[path] = name;
    }
}

void DataFile::MergeFrom(const DataFile& other) {
    // A file that failed to load leaves the base as it was.
    if (!other.loaded_) return;
    Merge(json_, other.json_, "", origins_, other.name_);
    // Runs after the merge so that values which other itself took from a third file keep that
    // file's name instead of other's.
    for (const auto& [path, origin] : other.origins_) origins_[path] = origin;
    loaded_ = true;
}

// A missing key, or a parent that is no object, gives a node without a value but with the full
// path. Lookups can therefore be chained unchecked, and the read at the end names the whole path,
// such as /levels/3/speed.
DataNode DataNode::operator[](const std::string& key) const {
    const nlohmann::json* v = nullptr;
    if (value_ && value_->is_object()) {
        auto it = value_->find(key);
        if (it != value_->end()) v = &*it;
    }
    return DataNode(v, path_ + "/" + key, file_);
}

DataNode DataNode::operator[](size_t index) const {
    const nlohmann::json* v = nullptr;
    // The bounds test must come first, because the library's own const index does not check.
    if (value_ && value_->is_array() && index < value_->size()) v = &(*value_)[index];
    return DataNode(v, path_ + "/" + std::to_string(index), file_);
}

// The names come sorted, not in the order of the file, since the library keeps object keys in a
// sorted map. A node that is no object gives an empty list.
std::vector<std::string> DataNode::keys() const {
    std::vector<std::string> out;
    if (value_ && value_->is_object())
        for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
    return out;
}

void DataNode::Report(const std::string& what) const {
    // The file the value came from: the one merged over the base, when it was.
    const std::string* origin = &file_->name_;
    // Tries the path itself and then each parent, because the merge notes a replaced array or
    // object only at its top: for /levels/3/speed it looks up that, then /levels/3, then /levels.
    // Paths start with a slash, so each cut finds one and the loop ends at the empty path.
    for (std::string p = path_; !p.empty(); p.resize(p.rfind('/'))) {
        if (auto it = file_->origins_.find(p); it != file_->origins_.end()) {
            origin = &it->second;
            break;
        }
    }
    std::string line = *origin + ": " + (path_.empty() ? "/" : path_) + ": " + what;
    // A scene that reads its file again at every load must not tell the same fault again.
    for (const std::string& known : *file_->errors_)
        if (known == line) return;
    // The list sits behind a pointer, which lets this const method add to it.
    file_->errors_->push_back(line);
    LogWarning(line);
}

namespace {
std::string Shown(const nlohmann::json* v) { return v ? v->dump() : "nothing"; }
}  // namespace

std::string DataNode::OptionalLink() const {
    std::string url = OptionalString("");
    if (url.empty() || url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) return url;
    Report("expected an http or https address, got " + Shown(value_) + "; it opens nothing");
    return {};
}

// Int, Float, Bool and String report an absent value themselves and leave everything else to their
// Optional form. The fallback is returned as given, without a check against min and max.
int DataNode::Int(int fallback, int min, int max) const {
    if (!value_) { Report("missing; using " + std::to_string(fallback)); return fallback; }
    return OptionalInt(fallback, min, max);
}
int DataNode::OptionalInt(int fallback, int min, int max) const {
    // Only an absent value ends here. A JSON null is present, so it goes on to the kind check and
    // is reported.
    if (!value_) return fallback;
    // A number written with a fraction is refused even when it is whole, as in 3.0.
    if (!value_->is_number_integer()) {
        Report("expected a whole number, got " + Shown(value_) + "; using " + std::to_string(fallback));
        return fallback;
    }
    // Read wide so that the range is tested before narrowing: 3000000000 is reported instead of
    // wrapping to a negative int.
    long long n = value_->get<long long>();
    if (n < min || n > max) {
        Report("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + std::to_string(n) +
               "; using " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(n);
}

float DataNode::Float(float fallback, float min, float max) const {
    if (!value_) { Report("missing; using " + std::to_string(fallback)); return fallback; }
    return OptionalFloat(fallback, min, max);
}
float DataNode::OptionalFloat(float fallback, float min, float max) const {
    if (!value_) return fallback;
    // Whole numbers pass as well, so 5 reads as 5.0.
    if (!value_->is_number()) {
        Report("expected a number, got " + Shown(value_) + "; using " + std::to_string(fallback));
        return fallback;
    }
    float f = value_->get<float>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(f >= min && f <= max)) {
        Report("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + Shown(value_) +
               "; using " + std::to_string(fallback));
        return fallback;
    }
    return f;
}

bool DataNode::Bool(bool fallback) const {
    if (!value_) { Report(std::string("missing; using ") + (fallback ? "true" : "false")); return fallback; }
    return OptionalBool(fallback);
}
bool DataNode::OptionalBool(bool fallback) const {
    if (!value_) return fallback;
    // Numbers do not stand in for truth values: 0 and 1 are reported.
    if (!value_->is_boolean()) {
        Report("expected true or false, got " + Shown(value_) + "; using " + (fallback ? "true" : "false"));
        return fallback;
    }
    return value_->get<bool>();
}

std::string DataNode::String(const std::string& fallback) const {
    if (!value_) { Report("missing; using \"" + fallback + "\""); return fallback; }
    return OptionalString(fallback);
}
std::string DataNode::OptionalString(const std::string& fallback) const {
    if (!value_) return fallback;
    // Other kinds are not turned into text: 12 without quotes is reported.
    if (!value_->is_string()) {
        Report("expected a text, got " + Shown(value_) + "; using \"" + fallback + "\"");
        return fallback;
    }
    return value_->get<std::string>();
}

}  // namespace engine
