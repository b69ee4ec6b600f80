#pragma once

#include "engine/data/Json.h"
#include "engine/data/JsonPath.h"

#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

// Base of the readers of one data file (clips, animator states, sound recipes): every
// failure names the file and the JSON path.
class DataReader {
public:
    DataReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    // Parses `text` as JSON and hands the document to a fresh `Reader`'s Document().
    template <class Reader, class List>
    static bool ParseDocument(std::string_view text, const std::string& file, List& out, std::string& error) {
        Json doc;
        std::string parseError;
        if (!Json::Parse(text, doc, parseError)) {
            error = file + ": " + parseError;
            return false;
        }
        return Reader(file, error).Document(doc, out);
    }

protected:
    // A document that is one object holding one list of named entries under `key` ("clips",
    // "controllers"); each entry is read by `readOne(node, path, entry)`, and two entries of
    // one name are an error naming where the first one is.
    template <class T, class ReadOne>
    bool NamedList(const Json& doc, const char* key, const char* what, ReadOne readOne,
                   std::vector<std::shared_ptr<const T>>& out) {
        const std::string listPath = std::string("/") + key;
        if (!doc.isObject()) return Fail("", Expected((std::string("an object with \"") + key + "\"").c_str(), doc));
        if (!OnlyKeys(doc, "", {key})) return false;
        const Json* list = doc.Find(key);
        if (!list) return Fail("", std::string("missing \"") + key + "\"");
        if (!list->isArray()) return Fail(listPath, Expected("an array", *list));
        std::vector<std::shared_ptr<const T>> entries;
        for (std::size_t i = 0; i < list->items().size(); ++i) {
            const std::string path = Json::Pointer(listPath, i);
            auto entry = std::make_shared<T>();
            if (!readOne(list->items()[i], path, *entry)) return false;
            for (std::size_t j = 0; j < entries.size(); ++j)
                if (entries[j]->name == entry->name)
                    return Fail(Json::Pointer(path, "name"), std::string(what) + " \"" + entry->name +
                                                                 "\" is already defined at " +
                                                                 Json::Pointer(listPath, j));
            entries.push_back(std::move(entry));
        }
        out = std::move(entries);
        return true;
    }

    // A finite number that fits a float, and three of them. The paths may be given as links
    // (see JsonPath) by readers of long lists: they are written out only for a message.
    bool Float(const Json& value, const JsonPath& path, float& out);
    bool Float(const Json& value, const std::string& path, float& out) { return Float(value, JsonPath(path), out); }
    bool Vec3(const Json& value, const JsonPath& path, glm::vec3& out);
    bool Vec3(const Json& value, const std::string& path, glm::vec3& out) { return Vec3(value, JsonPath(path), out); }

    bool Fail(const std::string& path, const std::string& message);
    bool Fail(const JsonPath& path, const std::string& message) { return Fail(path.str(), message); }
    // An object key that is not one of `allowed` is an error listing the allowed ones.
    bool OnlyKeys(const Json& node, const JsonPath& path, std::initializer_list<const char*> allowed);
    bool OnlyKeys(const Json& node, const std::string& path, std::initializer_list<const char*> allowed) {
        return OnlyKeys(node, JsonPath(path), allowed);
    }
    static std::string Expected(const char* what, const Json& got);
    // A float as short text for messages ("0.5", "3").
    static std::string Number(float v);

    const std::string& file_;
    std::string& error_;
};

} // namespace zarnivo
