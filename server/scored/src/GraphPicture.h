#pragma once
// The players' pictures: each player gets a pattern of their own, made from their id, so
// friends can be told apart on the board without anyone uploading anything.
#include <string>
#include <string_view>

namespace zarnivo::scored {

// A 128 x 128 PNG, the same for the same id.
std::string GraphPicture(std::string_view userId);

} // namespace zarnivo::scored
