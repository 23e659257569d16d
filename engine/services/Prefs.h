// The persistent key-value store: string keys to 32-bit integers or strings, with a default at
// every read. Game code calls the static Prefs functions; they go to the engine's PrefsStore.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~PrefsStore() = default;
    /// The stored value, if the key holds one.
    virtual std::optional<Value> Get(const std::string& key) const = 0;
    /// Stores `value` (replacing a value of either type); returns once it is durable.
    virtual void Set(const std::string& key, const Value& value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Every key, sorted by key (for dumps and tools).
    virtual std::vector<Entry> All() const = 0;
};

/// Plain in-memory store (tests, and the fallback when the save file cannot be opened).
class MemoryPrefsStore : public PrefsStore {
public:
    std::optional<Value> Get(const std::string& key) const override;
    void Set(const std::string& key, const Value& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> All() const override;

private:
    std::vector<Entry> entries_;  // sorted by key
};

class Prefs {
public:
    /// The integer under `key`, or `defaultValue` when absent or holding text.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    /// Adds `n` to the integer under `key` (read with `defaultValue`), stopping at the 32-bit
    /// limits instead of wrapping round, writes it and returns it. Every saved counter goes through it.
    static int32_t AddInt(const std::string& key, int64_t n, int32_t defaultValue = 0);
    /// The text under `key`, or `defaultValue` when absent or holding a number.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
