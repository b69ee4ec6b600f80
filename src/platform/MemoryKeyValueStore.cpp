/*
 * Keeps live values in one map and the last flushed state in another, so a flush is a whole-map
 * copy and unflushed changes show up as a difference between the two.
 */
#include "platform/MemoryKeyValueStore.h"

namespace zarnivo {

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key held as the other type counts as missing: after SetInt of 5, GetString gives the
    // default, not "5".
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    // Replaces the held type along with the value, so a key is never both text and integer.
    values_[key] = value;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

bool MemoryKeyValueStore::HasKey(const std::string& key) {
    return values_.count(key) != 0;
}

void MemoryKeyValueStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

std::vector<std::string> MemoryKeyValueStore::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void MemoryKeyValueStore::Flush() {
    ++flushCount_;
    // Assigned on each flush, so a success clears the previous failure; a failed flush leaves
    // flushed_ as it was.
    problem_ = failFlushesWith;
    if (problem_.empty()) flushed_ = values_;
}

MemoryKeyValueStore::Kind MemoryKeyValueStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Absent;
    return std::holds_alternative<int>(it->second) ? Kind::Integer : Kind::Text;
}

} // namespace zarnivo
