/*
 * Gives handlers typed access to a message's arguments; a wrong index or kind yields null, and a
 * hit points into the message itself.
 */
#include "platform/room/RoomService.h"

namespace zarnivo {

const std::string* RoomMessage::TextAt(std::size_t index) const {
    if (index >= arguments.size() || !arguments[index].isText) return nullptr;
    return &arguments[index].text;
}

const std::vector<std::uint8_t>* RoomMessage::BytesAt(std::size_t index) const {
    if (index >= arguments.size() || arguments[index].isText) return nullptr;
    return &arguments[index].bytes;
}

} // namespace zarnivo
