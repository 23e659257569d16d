#include "engine/data/DataFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

DataFile DataFile::Load(const std::string& path, const std::string& name) {
    DataFile f;
    f.name_ = name.empty() ? path : name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        f.errors_->push_back(f.name_ + (name.empty() ? "" : " (" + path + ")") + ": cannot be opened");
        LogWarning(f.errors_->back());
        return f;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), f.name_);
}

DataFile DataFile::FromText(const std::string& text, const std::string& name) {
    DataFile f;
    f.name_ = name;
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

static void Merge(nlohmann::json& into, const nlohmann::json& from) {
    if (into.is_object() && from.is_object()) {
        for (auto it = from.begin(); it != from.end(); ++it) Merge(into[it.key()], it.value());
    } else {
        into = from;
    }
}

void DataFile::MergeFrom(const DataFile& other) {
    if (!other.loaded_) return;
    Merge(json_, other.json_);
    loaded_ = true;
}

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
    if (value_ && value_->is_array() && index < value_->size()) v = &(*value_)[index];
    return DataNode(v, path_ + "/" + std::to_string(index), file_);
}

std::vector<std::string> DataNode::keys() const {
    std::vector<std::string> out;
    if (value_ && value_->is_object())
        for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
    return out;
}

void DataNode::Report(const std::string& what) const {
    std::string line = file_->name_ + ": " + (path_.empty() ? "/" : path_) + ": " + what;
    // A scene that reads its file again at every load must not tell the same fault again.
    for (const std::string& known : *file_->errors_)
        if (known == line) return;
    file_->errors_->push_back(line);
    LogWarning(line);
}

namespace {
std::string Shown(const nlohmann::json* v) { return v ? v->dump() : "nothing"; }
}  // namespace

int DataNode::Int(int fallback, int min, int max) const {
    if (!value_) { Report("missing; using " + std::to_string(fallback)); return fallback; }
    return OptionalInt(fallback, min, max);
}
int DataNode::OptionalInt(int fallback, int min, int max) const {
    if (!value_) return fallback;
    if (!value_->is_number_integer()) {
        Report("expected a whole number, got " + Shown(value_) + "; using " + std::to_string(fallback));
        return fallback;
    }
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
    if (!value_->is_number()) {
        Report("expected a number, got " + Shown(value_) + "; using " + std::to_string(fallback));
        return fallback;
    }
    float f = value_->get<float>();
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
    if (!value_->is_string()) {
        Report("expected a text, got " + Shown(value_) + "; using \"" + fallback + "\"");
        return fallback;
    }
    return value_->get<std::string>();
}

}  // namespace engine
