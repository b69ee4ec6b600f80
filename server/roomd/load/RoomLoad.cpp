// zarnivo-roomd-load: fills one zarnivo-roomd with racing rooms and measures it.
//   --echo --listen HOST:PORT      a bare ENet echo, the round trip to compare with
//   --connect HOST:PORT --echo-server HOST:PORT --rooms N --seconds S --roomd-pid PID
// Every room has two players, each streaming one 60 x 80 JPEG frame (encoded here with
// TurboJPEG from a drawn road scene) ten times a second to the other; they read their
// links every millisecond without waiting on them (or, --players-block, blocked on them). Meanwhile a probe
// sends a message to its own room ("all", so it comes back) and a ping to the echo, one
// after the other, and times both round trips.
#include "platform/room/RoomWire.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <enet/enet.h>
#include <fstream>
#include <random>
#include <sched.h>
#include <sstream>
#include <thread>
#include <turbojpeg.h>
#include <unistd.h>
#include <vector>

using namespace zarnivo::roomwire;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

namespace {

// True just for the measured window that main opens and closes; frames and pings outside it are
// left out of the figures, so set-up and warm-up do not count.
std::atomic<bool> measuring{false};
// Raised by main after the window has closed; the room threads and the probe test it at the top of
// their loops and then clean up.
std::atomic<bool> stopping{false};
// Goes up once per room, when its guest gets in, and decides both when main stops waiting and what
// exit status it returns.
std::atomic<int> streamingRooms{0};
// The three totals are added to once by each room thread as it ends, so they mean nothing until
// main has joined the pool.
std::atomic<long> framesSent{0};
std::atomic<long> framesReceived{0};
std::atomic<long> bytesReceived{0};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool ParseAddress(const std::string& text, ENetAddress& address) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    address.port = static_cast<enet_uint16>(std::atoi(text.c_str() + colon + 1));
    return enet_address_set_host_ip(&address, text.substr(0, colon).c_str()) == 0;
}

void SendFrame(ENetPeer* peer, const Bytes& frame, std::uint8_t channel) {
    // Without the unreliable-fragment flag, ENet would send a stream frame larger than one
    // datagram as reliable fragments, and lost pieces would be sent again.
    const enet_uint32 flags = channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE
                                                          : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    // ENet copies the bytes here, so callers may pass a temporary. The packet is merely queued and
    // leaves with the next flush or service call.
    enet_peer_send(peer, channel, enet_packet_create(frame.data(), frame.size(), flags));
}

// A little road seen from behind the runner, moving on per frame, with some grain so the
// encoder has real work: the kind of picture the race streams.
std::vector<Bytes> EncodeFrames(int count) {
    constexpr int grainLevel = 4;
    constexpr int w = 60, h = 80;
    tjhandle tj = tjInitCompress();
    // A fixed seed gives the same grain, and so the same pictures, on each run, which keeps runs
    // comparable.
    std::mt19937 grain(5);
    std::vector<Bytes> frames;
    for (int f = 0; f < count; ++f) {
        std::vector<unsigned char> rgb(w * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgb[(y * w + x) * 3];
                // The remainder is 0 to 8, so the grain lies between -4 and 4. It is cast to int
                // before the subtraction because the generator's values are unsigned.
                const int noise = static_cast<int>(grain() % (2 * grainLevel + 1)) - grainLevel;
                if (y < 30) { // sky and buildings
                    // Strips are 7 pixels wide and one in three is a building; f moves them one
                    // strip to the left per frame. With f = 0 they start at x = 0, 21 and 42, with
                    // f = 1 at 14, 35 and 56. The second term varies the roof line from column to
                    // column.
                    const bool building = (x / 7 + f) % 3 == 0 && y > 10 + (x * 13 % 11);
                    p[0] = static_cast<unsigned char>(std::clamp((building ? 90 : 120 + y * 2) + noise, 0, 255));
                    p[1] = static_cast<unsigned char>(std::clamp((building ? 80 : 170 + y) + noise, 0, 255));
                    p[2] = static_cast<unsigned char>(std::clamp((building ? 100 : 230) + noise, 0, 255));
                } else { // the road, its rails and sleepers
                    // Dividing by the row makes the rails spread towards the bottom: around x = 30
                    // they lie 10 pixels apart at y = 39 and 20 apart at y = 79.
                    const bool rail = std::abs((x - 30) * 80 / (y + 1) % 20) < 2;
                    // f * 3 modulo 12 comes round after four frames and the buildings after three,
                    // so apart from the grain the scene repeats every twelve frames.
                    const bool sleeper = ((y * y / 16) + f * 3) % 12 < 3;
                    const int base = rail ? 200 : sleeper ? 110 : 70;
                    p[0] = static_cast<unsigned char>(std::clamp(base + noise, 0, 255));
                    p[1] = static_cast<unsigned char>(std::clamp(base - 10 + noise, 0, 255));
                    p[2] = static_cast<unsigned char>(std::clamp(base - 20 + noise, 0, 255));
                }
            }
        // With a null pointer and size 0 TurboJPEG allocates the output itself. That buffer has to
        // go back through tjFree, hence the copy into a vector below.
        unsigned char* jpeg = nullptr;
        unsigned long size = 0;
        // The pitch of 0 means tightly packed rows. The quality of 75 and the 60x80 size are also
        // written out as plain text in main's report, so change them together.
        if (tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 75, 0) != 0) {
            std::fprintf(stderr, "turbojpeg: %s\n", tjGetErrorStr2(tj));
            std::exit(1);
        }
        frames.emplace_back(jpeg, jpeg + size);
        tjFree(jpeg);
    }
    tjDestroy(tj);
    return frames;
}

// --- the bare echo ---------------------------------------------------------------------

int RunEcho(const std::string& listen) {
    ENetAddress address;
    if (!ParseAddress(listen, address)) return 2;
    // Room for 16 links at once, with the same channel count as the room service so that both
    // round trips run over alike connections.
    ENetHost* host = enet_host_create(&address, 16, kChannelCount, 0, 0);
    if (!host) return 1;
    ENetAddress bound;
    // Asks the socket for its port because the default --listen has port 0, where the system picks
    // one. The flush lets whoever started the echo read it through a pipe before the loop begins.
    enet_socket_get_address(host->socket, &bound);
    std::printf("echo listening on port %u\n", bound.port);
    std::fflush(stdout);
    // Serves until the bench stops it.
    ENetEvent event;
    for (;;) {
        // A timeout, an error, a connect and a disconnect all need no answer; a received packet is
        // the one event that carries something to free.
        if (enet_host_service(host, &event, 100) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        // Answers on the channel the ping came in on, always reliably, with a fresh copy since the
        // received packet is destroyed next.
        enet_peer_send(event.peer, event.channelID,
                       enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
        enet_packet_destroy(event.packet);
        enet_host_flush(host);
    }
}

// --- racing rooms ----------------------------------------------------------------------

struct Player {
    // Null until RunRooms starts this player's connection, which is staggered.
    ENetPeer* peer = nullptr;
    int room = 0;
    bool master = false;
    // The guest may join when it is welcomed and its master is in the room. These two flags record
    // which half has happened, so whichever comes second triggers the join.
    bool welcomed = false;
    bool inRoom = false;
    bool streaming = false;
    std::uint32_t object = 0;
    // In seconds on the owning thread's own clock, which starts at zero in RunRooms.
    double nextSend = 0;
    // Counts up without end; the modulo at the point of use picks the picture from the shared set.
    int frame = 0;
};

// Room numbers run on across threads, as main gives each thread its own range, so two threads do
// not ask for the same name.
std::string RoomName(int room) { return "load-" + std::to_string(room); }

// How the players wait for their packets.
enum class Waiting {
    // As the game does: the link is read without waiting, then the player sleeps a
    // while (its frame), so a packet that arrives wakes nobody.
    Poll,
    // Blocked on the socket: every arriving packet wakes the player's thread, and on
    // loopback that wake-up is work done inside the sender, the service.
    Block,
};

// Drives one thread's share of rooms over a single ENet host. Each pass starts the connections
// that are due, drains the incoming events, sends the frames that are due and flushes. Host and
// players belong to this thread alone, so the join handshake between master and guest needs no
// locks; the encoded frames are shared but only read.
void RunRooms(const ENetAddress& service, int firstRoom, int rooms, const std::vector<Bytes>& frames,
              double fps, Waiting waiting, double pollMs) {
    ENetHost* host = enet_host_create(nullptr, static_cast<size_t>(rooms) * 2, kChannelCount, 0, 0);
    if (!host) {
        std::fprintf(stderr, "no ENet host for %d rooms\n", rooms);
        std::exit(1);
    }
    // As the service does: its players' streams share one socket.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 8 << 20);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 8 << 20);
    // Must not be resized later: each ENet peer keeps a pointer to its element. Indices 2k and 2k
    // + 1 are the master and guest of one room, and the event code finds the partner by stepping
    // one element.
    std::vector<Player> players(rooms * 2);
    for (int i = 0; i < rooms * 2; ++i) {
        players[i].room = firstRoom + i / 2;
        players[i].master = i % 2 == 0;
    }
    // Seeded by the first room number, so threads get different send phases and a repeated run
    // gets the same ones.
    std::mt19937 phase(static_cast<unsigned>(firstRoom));
    const auto start = Clock::now();
    auto now = [&] { return Seconds(Clock::now() - start); };
    long sentHere = 0, receivedHere = 0, bytesHere = 0;
    // Player k starts connecting k / 100 seconds after the thread does: with 125 rooms per thread,
    // the last of 250 players starts at 2.49 s.
    std::size_t connected = 0;
    ENetEvent event;
    while (!stopping) {
        // Players arrive over a couple of seconds, not in one burst of handshakes that
        // would only measure the socket buffers.
        for (; connected < players.size() && now() * 100.0 >= static_cast<double>(connected); ++connected) {
            Player& p = players[connected];
            p.peer = enet_host_connect(host, &service, kChannelCount, 0);
            p.peer->data = &p;
        }
        if (waiting == Waiting::Poll)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pollMs));
        // Just the first call may wait, up to 1 ms when blocking; the rest return at once and
        // empty the queue before any frames are sent.
        for (int r = enet_host_service(host, &event, waiting == Waiting::Block ? 1 : 0); r > 0;
             r = enet_host_service(host, &event, 0)) {
            Player& p = *static_cast<Player*>(event.peer->data);
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                // The hello has to go first. Both frames use the reliable channel, which keeps
                // their order, so the master can ask for its room without waiting for the welcome.
                SendFrame(p.peer, Encode(ToService{Hello{kProtocolVersion, "v1.0"}}), kReliableChannel);
                if (p.master)
                    SendFrame(p.peer, Encode(ToService{CreateRoom{RoomName(p.room), 2, true, true}}), kReliableChannel);
                continue;
            }
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                std::fprintf(stderr, "a player of room %d lost its link\n", p.room);
                continue;
            }
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            // Read before the packet is destroyed, because the byte count below still needs it.
            const std::size_t length = event.packet->dataLength;
            auto message = DecodeToClient({event.packet->data, length});
            enet_packet_destroy(event.packet);
            if (!message) continue;
            if (auto* joined = std::get_if<JoinedRoom>(&*message)) {
                p.inRoom = true;
                // The actor number fills the upper 16 bits, so the two players' objects differ:
                // actor 2 gets 2 << 16 | 1 = 131073.
                p.object = static_cast<std::uint32_t>(joined->localActor) << 16 | 1;
                SendFrame(p.peer, Encode(ToService{CreateObject{p.object, p.master ? "PreSyncServer" : "PreSyncClient"}}),
                          kReliableChannel);
                p.streaming = true;
                // A random start within one frame period, 0 to 0.1 s at 10 fps, spreads the sends
                // out instead of having all players fire together.
                p.nextSend = now() + std::uniform_real_distribution<double>(0, 1.0 / fps)(phase);
                if (p.master) {
                    // If the guest has not been welcomed yet, nothing is sent here and its own
                    // Welcome branch does the joining.
                    Player& guest = players[&p - players.data() + 1];
                    if (guest.welcomed) SendFrame(guest.peer, Encode(ToService{JoinRoom{RoomName(p.room)}}), kReliableChannel);
                } else {
                    // The guest joins after its master is in, so at this point both players of the
                    // room are streaming.
                    ++streamingRooms;
                }
            } else if (std::holds_alternative<Welcome>(*message)) {
                // The guest joins once both it and its master's room are there.
                p.welcomed = true;
                if (!p.master && players[&p - players.data() - 1].inRoom)
                    SendFrame(p.peer, Encode(ToService{JoinRoom{RoomName(p.room)}}), kReliableChannel);
            } else if (std::holds_alternative<ObjectUpdate>(*message) && measuring) {
                ++receivedHere;
                bytesHere += static_cast<long>(length);
            } else if (auto* failed = std::get_if<OperationFailed>(&*message)) {
                std::fprintf(stderr, "room %d: %s\n", p.room, failed->reason.c_str());
            }
        }
        // One reading of the clock serves the whole pass over the players.
        const double t = now();
        for (Player& p : players) {
            if (!p.streaming || t < p.nextSend) continue;
            // Moves on by a fixed period rather than from t, so a late pass does not lower the
            // rate: a frame due at 2.00 and sent at 2.03 is followed by one due at 2.10. A player
            // that is behind sends one frame per pass until it has caught up.
            p.nextSend += 1.0 / fps;
            const Bytes& jpeg = frames[p.frame++ % frames.size()];
            SendFrame(p.peer, Encode(ToService{ObjectState{p.object, jpeg}}), kStreamChannel);
            if (measuring) ++sentHere;
        }
        enet_host_flush(host);
    }
    // Counted locally until now so that the threads do not contend for the shared counters on each
    // frame.
    framesSent += sentHere;
    framesReceived += receivedHere;
    bytesReceived += bytesHere;
    enet_host_destroy(host);
}

// --- the probe -------------------------------------------------------------------------

struct Probe {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
};

// Gives up the whole program after ten seconds without a connection. On success the caller owns
// the host and must destroy it.
Probe Connect(const ENetAddress& address) {
    Probe p;
    p.host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    p.peer = enet_host_connect(p.host, &address, kChannelCount, 0);
    ENetEvent event;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline)
        if (enet_host_service(p.host, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) return p;
    std::fprintf(stderr, "probe: no answer\n");
    std::exit(1);
}

// Waits for the first frame `wanted` accepts; the time it took, or a negative one.
template <typename Wanted> double Await(Probe& p, Clock::time_point sent, Wanted wanted) {
    ENetEvent event;
    // The limit of one second runs from `sent`, not from this call. Frames that `wanted` refuses,
    // such as late answers to earlier pings, are thrown away.
    while (Clock::now() - sent < std::chrono::seconds(1)) {
        if (enet_host_service(p.host, &event, 1) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        // The packet is valid only during this call, so the predicate must not keep pointers into
        // it.
        const bool match = wanted(event.packet);
        enet_packet_destroy(event.packet);
        if (match) return Seconds(Clock::now() - sent) * 1000.0;
    }
    return -1;
}

// Appends to both vectors without a lock; main may read them only after joining this thread.
void RunProbe(const ENetAddress& service, const ENetAddress& echo, std::vector<double>& viaRoomd,
              std::vector<double>& bare) {
    // The probe's timings should be the network's, not a busy machine's run queue.
    sched_param realtime{};
    realtime.sched_priority = 20;
    // Process id 0 means the calling thread. The result is not checked, so without the privilege
    // the probe carries on with ordinary scheduling.
    sched_setscheduler(0, SCHED_FIFO, &realtime);
    Probe room = Connect(service), plain = Connect(echo);
    SendFrame(room.peer, Encode(ToService{Hello{kProtocolVersion, "v1.0"}}), kReliableChannel);
    SendFrame(room.peer, Encode(ToService{CreateRoom{"probe", 2, true, true}}), kReliableChannel);
    enet_host_flush(room.host);
    // Discards the welcome and anything else that precedes the join, so the pings start in an open
    // room.
    Await(room, Clock::now(), [](ENetPacket* packet) {
        auto m = DecodeToClient({packet->data, packet->dataLength});
        return m && std::holds_alternative<JoinedRoom>(*m);
    });
    // Each round carries its own number, so an answer that missed its deadline cannot be taken for
    // that of a later ping.
    for (std::uint32_t seq = 0; !stopping; ++seq) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const std::string tag = std::to_string(seq);
        // The clock starts before encoding and stops after the match, so this figure includes the
        // probe's own encoding and decoding.
        auto sent = Clock::now();
        SendFrame(room.peer, Encode(ToService{SendMessage{Target::All, "Ping", {Argument::Text(tag)}}}),
                  kReliableChannel);
        enet_host_flush(room.host);
        const double viaMs = Await(room, sent, [&](ENetPacket* packet) {
            auto m = DecodeToClient({packet->data, packet->dataLength});
            auto* msg = m ? std::get_if<Message>(&*m) : nullptr;
            return msg && msg->name == "Ping" && msg->arguments.size() == 1 && msg->arguments[0].text == tag;
        });
        const Bytes ping(tag.begin(), tag.end());
        sent = Clock::now();
        SendFrame(plain.peer, ping, kReliableChannel);
        enet_host_flush(plain.host);
        const double bareMs = Await(plain, sent, [&](ENetPacket* packet) {
            return Bytes(packet->data, packet->data + packet->dataLength) == ping;
        });
        // Both answers must have come, so the vectors stay equally long and compare the same
        // moments; the ping count printed for one holds for the other.
        if (measuring && viaMs >= 0 && bareMs >= 0) {
            viaRoomd.push_back(viaMs);
            bare.push_back(bareMs);
        }
    }
    enet_host_destroy(room.host);
    enet_host_destroy(plain.host);
}

// --- reporting -------------------------------------------------------------------------

double CpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself contain spaces or brackets, so
    // counting fields is reliable only after the last one. A file that cannot be read leaves the
    // text empty and gives -1.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    // Reading starts at field 3, so skipping eleven fields leaves the stream at 14 and 15, the
    // user and system time in clock ticks. At 100 ticks a second, 250 + 50 ticks make 3 s.
    for (int i = 3; i < 14; ++i) fields >> skip; // state .. cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Sorts its own copy, so the caller's order stays. The index is q times the size, rounded down and
// capped at the last element: four values at 0.5 give index 2, the third smallest. An empty list
// gives -1.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    bool echoMode = false, block = false;
    std::string listen = "127.0.0.1:0", connect = "127.0.0.1:8732", echoServer;
    int rooms = 1000, threads = 8, roomdPid = 0;
    double seconds = 20, fps = 10, warmup = 3, pollMs = 1;
    CLI::App app{"zarnivo-roomd-load: racing rooms through one zarnivo-roomd"};
    app.add_flag("--echo", echoMode, "be the bare ENet echo");
    app.add_flag("--players-block", block, "players wait on their sockets instead of polling them");
    app.add_option("--poll-ms", pollMs, "milliseconds a polling player sleeps between reads")
        ->capture_default_str()
        ->check(CLI::Range(0.05, 100.0));
    app.add_option("--listen", listen, "echo: HOST:PORT");
    app.add_option("--connect", connect, "the zarnivo-roomd to load");
    app.add_option("--echo-server", echoServer, "the bare echo to compare with");
    app.add_option("--rooms", rooms)->check(CLI::Range(1, 2000));
    app.add_option("--threads", threads)->check(CLI::Range(1, 64));
    app.add_option("--seconds", seconds, "length of the measured window");
    app.add_option("--warmup", warmup, "seconds of streaming before the window opens");
    app.add_option("--fps", fps, "frames per second each player streams");
    app.add_option("--roomd-pid", roomdPid, "process whose CPU time is measured");
    CLI11_PARSE(app, argc, argv);
    if (enet_initialize() != 0) return 1;
    // Branches off before the addresses are checked, since the echo needs neither --connect nor
    // --echo-server.
    if (echoMode) return RunEcho(listen);

    ENetAddress service, echo;
    if (!ParseAddress(connect, service) || !ParseAddress(echoServer, echo)) {
        std::fprintf(stderr, "--connect and --echo-server want HOST:PORT\n");
        return 2;
    }
    // Encoded before any thread starts, so encoding costs nothing during the run. The threads hold
    // a reference to it, which the joins below keep valid.
    const std::vector<Bytes> frames = EncodeFrames(16);
    std::size_t total = 0;
    for (const Bytes& f : frames) total += f.size();

    std::vector<std::thread> pool;
    // With no more threads than rooms, each thread has at least one room.
    threads = std::min(threads, rooms);
    for (int t = 0, first = 0; t < threads; ++t) {
        // The first threads take the remainder: 10 rooms on 4 threads become 3, 3, 2 and 2,
        // starting at 0, 3, 6 and 8.
        const int count = rooms / threads + (t < rooms % threads);
        pool.emplace_back(RunRooms, service, first, count, std::cref(frames), fps,
                          block ? Waiting::Block : Waiting::Poll, pollMs);
        first += count;
    }
    const auto setup = Clock::now();
    // After 60 seconds the run goes on with the rooms it has; the shortfall shows in the report
    // and the exit status.
    while (streamingRooms < rooms && Clock::now() - setup < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double setupSeconds = Seconds(Clock::now() - setup);
    std::vector<double> viaRoomd, bare;
    // Started before the warm-up, which thus also covers the probe's connecting and joining.
    std::thread probe(RunProbe, service, echo, std::ref(viaRoomd), std::ref(bare));
    std::this_thread::sleep_for(std::chrono::duration<double>(warmup));
    const double cpu0 = roomdPid ? CpuSeconds(roomdPid) : 0;
    const auto window = Clock::now();
    measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    measuring = false;
    // The window's real length, since a sleep may last longer than asked; all rates are divided by
    // this.
    const double wall = Seconds(Clock::now() - window);
    const double cpu1 = roomdPid ? CpuSeconds(roomdPid) : 0;
    stopping = true;
    for (auto& t : pool) t.join();
    probe.join();

    // Counts the rooms asked for, not those streaming, so missing rooms lower the percentage. 1000
    // rooms at 10 fps for 20 s make 400000 frames, the same for sending and receiving as each
    // frame has one recipient.
    const double expected = rooms * 2.0 * fps * wall;
    std::printf("rooms streaming: %d of %d (set up in %.1f s)\n", streamingRooms.load(), rooms, setupSeconds);
    std::printf("frame: 60x80 JPEG, quality 75, %zu bytes on average\n", total / frames.size());
    std::printf("frames sent: %.0f/s (%.0f expected), relayed and received: %.0f/s (%.1f %%), %.1f MB/s\n",
                framesSent / wall, expected / wall, framesReceived / wall, 100.0 * framesReceived / expected,
                bytesReceived / wall / 1e6);
    if (roomdPid) std::printf("zarnivo-roomd CPU: %.1f %% of one core\n", 100.0 * (cpu1 - cpu0) / wall);
    const double bareMedian = Percentile(bare, 0.5), viaMedian = Percentile(viaRoomd, 0.5);
    std::printf("round trip, bare ENet echo:     median %.3f ms, p90 %.3f ms, p99 %.3f ms (%zu pings)\n", bareMedian,
                Percentile(bare, 0.9), Percentile(bare, 0.99), bare.size());
    std::printf("round trip, through the room:   median %.3f ms, p90 %.3f ms, p99 %.3f ms\n", viaMedian,
                Percentile(viaRoomd, 0.9), Percentile(viaRoomd, 0.99));
    std::printf("added by zarnivo-roomd: median %.3f ms (%.2f x the bare round trip; through the room is %.2f x "
                "bare), p90 %.3f ms\n",
                viaMedian - bareMedian, (viaMedian - bareMedian) / bareMedian, viaMedian / bareMedian,
                Percentile(viaRoomd, 0.9) - Percentile(bare, 0.9));
    return streamingRooms == rooms ? 0 : 1;
}
