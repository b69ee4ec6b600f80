#pragma once

#include "platform/room/RoomService.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarnivo {

// The transport under the room client: frames to and from one zarnivo-roomd. The ENet
// link is the real one; the fake hub's link stays inside the process.
class RoomLink {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void OnLinkUp(const std::string& region) = 0;
        virtual void OnLinkDown(const std::string& reason) = 0;
        virtual void OnLinkFrame(std::span<const std::uint8_t> frame) = 0;
    };

    virtual ~RoomLink() = default;
    // Starts connecting: to the preferred region when it is listed, otherwise to the one
    // that answers fastest. False when no region can even be addressed.
    virtual bool Open(const std::vector<RoomRegion>& regions, const std::string& preferredRegion) = 0;
    virtual void Close() = 0;
    virtual void Send(std::span<const std::uint8_t> frame, std::uint8_t channel) = 0;
    // Reports what happened since the last call. The handler may call Send or Close.
    virtual void Poll(float deltaTime, Handler& handler) = 0;
    virtual void Flush() = 0;
    virtual int RoundTripMs() const = 0;
};

} // namespace zarnivo
