#pragma once

#include <string>

namespace zarnivo {

// Writes one JSON object as text, fields in the order they are added. The trace's lines
// and the state record are both written with it, so strings and numbers read back the
// same way from either.
class JsonWriter {
public:
    // A field whose value is JSON text already (a number formatted by the caller, a list).
    JsonWriter& Raw(const char* name, const std::string& json);
    JsonWriter& Field(const char* name, bool value);
    JsonWriter& Field(const char* name, int value);
    JsonWriter& Field(const char* name, double value);
    JsonWriter& Field(const char* name, const std::string& value);
    // The object's text, closed.
    std::string Close() const { return text_ + "}"; }

    // JSON text of a string, quoted and escaped; bytes that are not UTF-8 show as U+FFFD.
    static std::string Quote(const std::string& text);
    // Shortest text that reads back as the same float (deterministic on every platform);
    // "null" for a value that is not finite.
    static std::string Number(double value);
    // The same digits written as a real number: a whole value keeps its ".0", and only
    // very large or small ones take an exponent ("100.0", "0.78", "1e+20").
    static std::string Real(float value);

private:
    std::string text_ = "{";
};

} // namespace zarnivo
