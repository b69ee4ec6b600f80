/*
 * Turns listener calls into text that a test can compare, so both the calls and their order can be
 * checked. Each callback appends one line to a shared list, and messages and created objects are
 * also stored whole for closer inspection. Nothing is cleared between calls, so a test that reuses
 * a recorder must empty the lists itself.
 */
#pragma once

#include "platform/room/RoomService.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zarnivo {

// A listener for tests that writes down every call as a short line ("created",
// "joined", "random-failed No open room", "player-left 2", "message AskJoinRoom Play7")
// and keeps the messages and object updates as they came.
class RoomRecorder final : public RoomServiceListener {
public:
    std::vector<std::string> events;
    std::vector<RoomMessage> messages;
    std::vector<RoomObjectInfo> objects;

    // Matches the whole line, details included: "player-left" alone does not find "player-left 2".
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Uses the same exact match as Saw and gives 0 when the event never came.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Names of the messages received, in order.
    std::vector<std::string> MessageNames() const {
        std::vector<std::string> names;
        for (const RoomMessage& m : messages) names.push_back(m.name);
        return names;
    }

    void OnJoinedLobby() override { events.push_back("lobby"); }
    void OnRoomListUpdate() override { events.push_back("room-list"); }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnCreateRoomFailed(const std::string& reason) override { events.push_back("create-failed " + reason); }
    void OnJoinRoomFailed(const std::string& reason) override { events.push_back("join-failed " + reason); }
    void OnRandomJoinFailed(const std::string& reason) override { events.push_back("random-failed " + reason); }
    void OnPlayerConnected(int actor) override { events.push_back("player-entered " + std::to_string(actor)); }
    void OnPlayerDisconnected(int actor) override { events.push_back("player-left " + std::to_string(actor)); }
    void OnMasterClientSwitched(int actor) override { events.push_back("master " + std::to_string(actor)); }
    void OnDisconnected(const std::string& reason) override { events.push_back("disconnected " + reason); }
    void OnRoomMessage(const RoomMessage& message) override {
        std::string line = "message " + message.name;
        // Only a text in the first argument is added to the line; otherwise the line ends after
        // the name. Further arguments are found in messages.
        if (const std::string* text = message.TextAt(0)) line += " " + *text;
        events.push_back(line);
        messages.push_back(message);
    }
    void OnObjectCreated(const RoomObjectInfo& object) override {
        events.push_back("object " + object.templateName);
        // A record of creations: OnObjectDestroyed adds an event but leaves the entry here.
        objects.push_back(object);
    }
    void OnObjectDestroyed(int id) override { events.push_back("object-gone " + std::to_string(id)); }
};

} // namespace zarnivo
