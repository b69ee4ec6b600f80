#include "app/InputScript.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace zarnivo {
namespace {

// A script saved by an editor that writes a byte-order mark and carriage returns reads
// like any other, and a bad line in it is quoted without them.
TEST(InputScriptText, ByteOrderMarkAndCarriageReturnsAreNotPartOfTheScript) {
    const struct {
        const char* script;
        int commands;      // when it reads
        const char* error; // when it does not
    } cases[] = {
        {"\xEF\xBB\xBF"
         "1.0 tap\r\n2.0 swipe left\r\n",
         2, ""},
        {"\xEF\xBB\xBF# from a phone\r\n6.0 tap\r\n", 1, ""},
        {"\xEF\xBB\xBF"
         "bad line\r\n",
         0, "s.txt:1: expected a time in seconds, got \"bad\" (\"bad line\")"},
        {"1.0 tap\r\n2.0 jump\r\n", 0, "s.txt:2: unknown command \"jump\" (\"2.0 jump\")"},
        // Only the very start of the file may carry the mark.
        {"1.0 tap\n\xEF\xBB\xBF"
         "2.0 tap\n",
         0,
         "s.txt:2: expected a time in seconds, got \"\xEF\xBB\xBF"
         "2.0\" (\"\xEF\xBB\xBF"
         "2.0 tap\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::istringstream in(c.script);
        std::vector<InputScript::Command> commands;
        std::string error;
        EXPECT_EQ(InputScript::Parse(in, "s.txt", commands, error), c.error[0] == '\0');
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(commands.size(), static_cast<std::size_t>(c.commands));
    }
}

} // namespace
} // namespace zarnivo
