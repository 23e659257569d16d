/*
 * Keeps preferences in memory as a vector sorted by key, and offers typed reads and writes over
 * whichever store the current engine holds. Each Prefs call reaches that store through Store(), so
 * an engine with a prefs service must exist first.
 */
#include "engine/services/Prefs.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"

namespace engine {

namespace {
auto LowerBound(std::vector<PrefsStore::Entry>& v, const std::string& key) {
    return std::lower_bound(v.begin(), v.end(), key, [](const PrefsStore::Entry& e, const std::string& k) { return e.key < k; });
}
}  // namespace

std::optional<PrefsStore::Value> MemoryPrefsStore::Get(const std::string& key) const {
    // LowerBound takes a non-const vector; the cast only lets it search, and nothing is changed.
    auto& v = const_cast<std::vector<Entry>&>(entries_);
    auto it = LowerBound(v, key);
    if (it == v.end() || it->key != key) return std::nullopt;
    return it->value;
}

void MemoryPrefsStore::Set(const std::string& key, const Value& value) {
    // The search also gives the insertion point, which keeps the entries sorted; the binary search
    // relies on that order.
    auto it = LowerBound(entries_, key);
    if (it != entries_.end() && it->key == key) it->value = value;
    else entries_.insert(it, Entry{key, value});
}

void MemoryPrefsStore::Delete(const std::string& key) {
    auto it = LowerBound(entries_, key);
    if (it != entries_.end() && it->key == key) entries_.erase(it);
}

void MemoryPrefsStore::DeleteAll() { entries_.clear(); }

std::vector<PrefsStore::Entry> MemoryPrefsStore::All() const { return entries_; }

static PrefsStore& Store() { return *Engine::current().services().prefs; }

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
    auto v = Store().Get(key);
    if (!v) return defaultValue;
    // No conversion is made: the text "5" under this key gives defaultValue, though HasKey still
    // says true.
    if (auto* i = std::get_if<int32_t>(&*v)) return *i;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int32_t value) { Store().Set(key, value); }

int32_t Prefs::AddInt(const std::string& key, int64_t n, int32_t defaultValue) {
    // A missing or text key counts from defaultValue, and the number then replaces whatever was
    // there.
    int32_t after = SaturatingAdd(GetInt(key, defaultValue), n);
    SetInt(key, after);
    return after;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto v = Store().Get(key);
    if (!v) return defaultValue;
    if (auto* s = std::get_if<std::string>(&*v)) return *s;
    return defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }
bool Prefs::HasKey(const std::string& key) { return Store().Get(key).has_value(); }
void Prefs::DeleteKey(const std::string& key) { Store().Delete(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
