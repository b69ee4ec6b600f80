#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarnivo {

// Where a value sits in its document: the chain of keys and indexes that leads to it from
// a place already spelled out. Readers keep each link on their own stack as they walk
// into a value, so walking costs nothing; the JSON pointer ("/children/2/name") is
// written out only for a message about a fault.
class JsonPath {
public:
    // A place given as a JSON pointer ("" for the document itself).
    explicit JsonPath(const std::string& pointer) : pointer_(&pointer) {}
    // The member `key` (a key of the document or a literal: it must outlive the link).
    JsonPath(const JsonPath& parent, std::string_view key) : parent_(&parent), key_(key), isKey_(true) {}
    JsonPath(const JsonPath& parent, std::size_t index) : parent_(&parent), index_(index) {}
    // A link keeps the address of what it hangs on: never a temporary.
    explicit JsonPath(std::string&&) = delete;
    JsonPath(JsonPath&&, std::string_view) = delete;
    JsonPath(JsonPath&&, std::size_t) = delete;

    // As Json::Pointer would have written it.
    std::string str() const;

private:
    void AppendTo(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    const std::string* pointer_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isKey_ = false;
};

} // namespace zarnivo
