/*
 * Turns messages into frames and frames back into messages, for both directions. Encoding writes a
 * kind byte, then the body through the Put overload for that message; decoding picks the message
 * type from the kind and lets the matching Get fill it. Nothing in a frame labels its fields, so
 * each Put and its Get must handle the same fields in the same order and widths. Reader remembers
 * a failure, which lets the Get functions read on without checks while DecodeAt judges the result
 * once at the end.
 */
#include "platform/room/RoomWire.h"

#include <algorithm>

namespace zarnivo::roomwire {
namespace {

// The first byte of a frame is its kind: the position of the message in its variant plus
// a base, so the two directions never share a kind. Appending new kinds keeps old ones.
constexpr std::uint8_t kToServiceBase = 1;
// Kinds towards the service run from 1 (Hello) to 10 (DestroyObject), those towards the game from
// 64 (Welcome) to 76 (ObjectDestroyed). Inserting or reordering variant members would renumber
// them.
constexpr std::uint8_t kToClientBase = 64;

// Appends fields to a growing buffer and has no way to report failure; the rules for names, texts
// and argument counts are applied by Reader.
class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    // Low byte first on any machine: 0x1234 goes out as 34 12. U32 builds on this, so its low half
    // comes first too.
    void U16(std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    // Short texts (names, reasons) carry a one-byte length; longer ones are cut to fit.
    void Short(std::string_view s) {
        if (s.size() > 255) s = s.substr(0, 255);
        U8(static_cast<std::uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void Long(std::span<const std::uint8_t> b) {
        // The length and the copy are clamped to the same 65535, so the prefix matches the bytes
        // that follow it.
        U16(static_cast<std::uint16_t>(b.size() > 0xffff ? 0xffff : b.size()));
        out.insert(out.end(), b.begin(), b.begin() + std::min<std::size_t>(b.size(), 0xffff));
    }
    void Arguments(const std::vector<Argument>& args) {
        U8(static_cast<std::uint8_t>(args.size()));
        for (const Argument& a : args) {
            // The tag tells the reader how to take the bytes after it: 1 for text, 2 for raw
            // bytes. Both kinds share the two-byte length.
            U8(a.isText ? 1 : 2);
            if (a.isText)
                Long({reinterpret_cast<const std::uint8_t*>(a.text.data()), a.text.size()});
            else
                Long(a.bytes);
        }
    }
    std::vector<std::uint8_t> out;
};

// A cursor over a frame it does not own, so the frame's bytes must outlive it. The first failure
// sticks: later reads return zero or empty values and do not advance, and the values gathered so
// far must not be used unless done() holds.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    bool ok() const { return ok_; }
    // An enumeration value no greater than its last member.
    std::uint8_t Enum(std::uint8_t last) {
        const std::uint8_t v = U8();
        // The value is returned even when it is out of range, and callers cast it at once; that
        // works because the failed flag makes DecodeAt discard the whole message.
        if (v > last) ok_ = false;
        return v;
    }
    // Requires the cursor to stand exactly at the end, so leftover bytes fail a frame just as
    // missing ones do.
    bool done() const { return ok_ && pos_ == in_.size(); }

    std::uint8_t U8() {
        if (!Need(1)) return 0;
        return in_[pos_++];
    }
    std::uint16_t U16() {
        if (!Need(2)) return 0;
        const std::uint16_t v = static_cast<std::uint16_t>(in_[pos_] | in_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::uint32_t U32() {
        // The low half is read in its own statement because the operands of | have no fixed
        // evaluation order; two U16 calls in one expression could swap the halves.
        const std::uint32_t lo = U16();
        return lo | static_cast<std::uint32_t>(U16()) << 16;
    }
    // Bytes other than 0 and 1 fail the frame instead of counting as true.
    bool Bool() { return Enum(1) == 1; }
    std::string Short() {
        const std::size_t n = U8();
        std::string s = Text(n);
        if (!ValidUtf8(s)) ok_ = false;
        return s;
    }
    // A name may be empty only where the caller allows it.
    std::string Name(bool allowEmpty = false) {
        std::string s = Short();
        if (!(allowEmpty && s.empty()) && !ValidName(s)) ok_ = false;
        return s;
    }
    std::vector<std::uint8_t> Long() {
        const std::size_t n = U16();
        // Checked before the vector is built, so a length that claims more than the frame holds
        // never reaches the iterators or an allocation.
        if (!Need(n)) return {};
        std::vector<std::uint8_t> b(in_.begin() + pos_, in_.begin() + pos_ + n);
        pos_ += n;
        return b;
    }
    std::vector<Argument> Arguments() {
        const std::size_t count = U8();
        // Exceeding the limit clears ok_, which also keeps the loop below from running.
        if (count > kMaxArguments) ok_ = false;
        std::vector<Argument> args;
        for (std::size_t i = 0; i < count && ok_; ++i) {
            Argument a;
            const std::uint8_t type = U8();
            if (type == 1) {
                a.text = Text(U16());
                if (!ValidUtf8(a.text)) ok_ = false;
            } else if (type == 2) {
                a.isText = false;
                a.bytes = Long();
            } else {
                // An unknown tag leaves no way to tell how long the argument is, so reading cannot
                // go on past it.
                ok_ = false;
            }
            args.push_back(std::move(a));
        }
        return args;
    }

private:
    bool Need(std::size_t n) {
        // The subtraction cannot wrap, since pos_ moves only after a successful check and so stays
        // within the frame. After a failure this returns false even for zero bytes.
        if (!ok_ || in_.size() - pos_ < n) ok_ = false;
        return ok_;
    }
    std::string Text(std::size_t n) {
        if (!Need(n)) return {};
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Game → service bodies.
void Put(Writer& w, const Hello& m) {
    w.U16(m.protocol);
    w.Short(m.appVersion);
}
void Put(Writer& w, const CreateRoom& m) {
    w.Short(m.name);
    w.U8(m.maxPlayers);
    w.U8(m.isVisible);
    w.U8(m.isOpen);
}
void Put(Writer& w, const JoinRoom& m) { w.Short(m.name); }
// Messages without fields consist of the kind byte alone; their Get reads nothing, and done() then
// refuses a frame with anything more.
void Put(Writer&, const JoinRandom&) {}
void Put(Writer&, const LeaveRoom&) {}
void Put(Writer&, const CloseRoom&) {}
void Put(Writer& w, const SendMessage& m) {
    w.U8(static_cast<std::uint8_t>(m.target));
    w.Short(m.name);
    w.Arguments(m.arguments);
}
void Put(Writer& w, const CreateObject& m) {
    w.U32(m.id);
    w.Short(m.templateName);
}
void Put(Writer& w, const ObjectState& m) {
    w.U32(m.id);
    w.Long(m.value);
}
void Put(Writer& w, const DestroyObject& m) { w.U32(m.id); }

// Service → game bodies.
void Put(Writer& w, const Welcome& m) {
    w.U16(m.protocol);
    w.U16(m.sendRate);
}
void Put(Writer& w, const Refused& m) { w.Short(m.reason); }
void Put(Writer& w, const RoomList& m) {
    // The count goes ahead of the rooms because a row has no end mark; Get uses it to know when to
    // stop.
    w.U16(static_cast<std::uint16_t>(m.rooms.size()));
    for (const ListedRoom& r : m.rooms) {
        w.Short(r.name);
        w.U8(r.playerCount);
        w.U8(r.maxPlayers);
        w.U8(r.isOpen);
    }
}
void Put(Writer& w, const JoinedRoom& m) {
    w.U8(m.created);
    w.Short(m.name);
    w.U8(m.maxPlayers);
    w.U16(m.localActor);
    w.U16(m.masterActor);
    w.U8(static_cast<std::uint8_t>(m.actors.size()));
    for (std::uint16_t a : m.actors) w.U16(a);
}
void Put(Writer& w, const OperationFailed& m) {
    w.U8(static_cast<std::uint8_t>(m.operation));
    w.Short(m.reason);
}
void Put(Writer& w, const PlayerEntered& m) { w.U16(m.actor); }
void Put(Writer& w, const PlayerLeft& m) {
    w.U16(m.actor);
    w.U8(static_cast<std::uint8_t>(m.reason));
}
void Put(Writer& w, const MasterChanged& m) { w.U16(m.actor); }
void Put(Writer&, const LeftRoom&) {}
void Put(Writer& w, const Message& m) {
    w.U16(m.sender);
    w.Short(m.name);
    w.Arguments(m.arguments);
}
void Put(Writer& w, const ObjectCreated& m) {
    w.U32(m.id);
    w.U16(m.owner);
    w.Short(m.templateName);
}
void Put(Writer& w, const ObjectUpdate& m) {
    w.U32(m.id);
    w.Long(m.value);
}
void Put(Writer& w, const ObjectDestroyed& m) { w.U32(m.id); }

void Get(Reader& r, Hello& m) {
    m.protocol = r.U16();
    // Read as Short, not Name: a version may be empty, longer than 32 bytes or contain control
    // characters, as long as it is valid UTF-8.
    m.appVersion = r.Short();
}
void Get(Reader& r, CreateRoom& m) {
    // The one name that may be empty, which asks the service to choose one.
    m.name = r.Name(true);
    m.maxPlayers = r.U8();
    m.isVisible = r.Bool();
    m.isOpen = r.Bool();
}
void Get(Reader& r, JoinRoom& m) { m.name = r.Name(); }
void Get(Reader&, JoinRandom&) {}
void Get(Reader&, LeaveRoom&) {}
void Get(Reader&, CloseRoom&) {}
void Get(Reader& r, SendMessage& m) {
    // Target::All serves as the upper bound, so a member added after it is refused until this line
    // names the new last one. The same holds for Operation and LeaveReason below.
    m.target = static_cast<Target>(r.Enum(static_cast<std::uint8_t>(Target::All)));
    m.name = r.Name();
    m.arguments = r.Arguments();
}
void Get(Reader& r, CreateObject& m) {
    m.id = r.U32();
    m.templateName = r.Name();
}
void Get(Reader& r, ObjectState& m) {
    m.id = r.U32();
    m.value = r.Long();
}
void Get(Reader& r, DestroyObject& m) { m.id = r.U32(); }

void Get(Reader& r, Welcome& m) {
    m.protocol = r.U16();
    m.sendRate = r.U16();
}
void Get(Reader& r, Refused& m) { m.reason = r.Short(); }
void Get(Reader& r, RoomList& m) {
    const std::size_t count = r.U16();
    // Testing ok() each round ends the loop at the first bad row; a short frame claiming 65535
    // rooms does not produce 65535 entries.
    for (std::size_t i = 0; i < count && r.ok(); ++i) {
        ListedRoom room;
        room.name = r.Name();
        room.playerCount = r.U8();
        room.maxPlayers = r.U8();
        room.isOpen = r.Bool();
        m.rooms.push_back(std::move(room));
    }
}
void Get(Reader& r, JoinedRoom& m) {
    m.created = r.Bool();
    m.name = r.Name();
    m.maxPlayers = r.U8();
    m.localActor = r.U16();
    m.masterActor = r.U16();
    const std::size_t count = r.U8();
    for (std::size_t i = 0; i < count && r.ok(); ++i) m.actors.push_back(r.U16());
}
void Get(Reader& r, OperationFailed& m) {
    m.operation = static_cast<Operation>(r.Enum(static_cast<std::uint8_t>(Operation::JoinRandom)));
    m.reason = r.Short();
}
void Get(Reader& r, PlayerEntered& m) { m.actor = r.U16(); }
void Get(Reader& r, PlayerLeft& m) {
    m.actor = r.U16();
    m.reason = static_cast<LeaveReason>(r.Enum(static_cast<std::uint8_t>(LeaveReason::Disconnected)));
}
void Get(Reader& r, MasterChanged& m) { m.actor = r.U16(); }
void Get(Reader&, LeftRoom&) {}
void Get(Reader& r, Message& m) {
    m.sender = r.U16();
    m.name = r.Name();
    m.arguments = r.Arguments();
}
void Get(Reader& r, ObjectCreated& m) {
    m.id = r.U32();
    m.owner = r.U16();
    m.templateName = r.Name();
}
void Get(Reader& r, ObjectUpdate& m) {
    m.id = r.U32();
    m.value = r.Long();
}
void Get(Reader& r, ObjectDestroyed& m) { m.id = r.U32(); }

template <typename Variant> std::vector<std::uint8_t> EncodeAny(const Variant& message, std::uint8_t base) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(base + message.index()));
    std::visit([&](const auto& m) { Put(w, m); }, message);
    // The move is needed because out is a member of a local, which a plain return would copy.
    return std::move(w.out);
}

// Builds the alternative with the given index, reads its body, and insists that the
// frame ends exactly there.
template <typename Variant, std::size_t I = 0>
std::optional<Variant> DecodeAt(std::size_t index, Reader& r) {
    if constexpr (I < std::variant_size_v<Variant>) {
        if (index != I) return DecodeAt<Variant, I + 1>(index, r);
        std::variant_alternative_t<I, Variant> m;
        Get(r, m);
        if (!r.done()) return std::nullopt;
        return Variant{std::move(m)};
    } else {
        return std::nullopt;
    }
}

template <typename Variant>
std::optional<Variant> DecodeAny(std::span<const std::uint8_t> frame, std::uint8_t base) {
    // An empty frame has no kind to read, and an oversized one is refused before any of it is
    // parsed.
    if (frame.empty() || frame.size() > kMaxFrameBytes) return std::nullopt;
    Reader r(frame);
    const std::uint8_t kind = r.U8();
    // Keeps the difference below from going negative. A kind too high for its direction passes
    // here but matches no alternative: 70 sent to the service gives index 69, beyond its last
    // index of 9.
    if (kind < base) return std::nullopt;
    return DecodeAt<Variant>(kind - base, r);
}

} // namespace

// Checks one character per round: the lead byte sets how many continuation bytes follow and
// supplies the top bits. Empty text is valid.
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1, cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The remainder still counts the lead byte, so a character needs extra + 1 bytes here;
        // this also keeps text[i + k] in bounds.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = cp << 6 | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Indexed by the number of continuation bytes. C1 81 decodes to 0x41, below the 0x80 that
        // a two-byte form must reach, so it is refused.
        if (cp < kSmallest[extra] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += extra + 1;
    }
    return true;
}

// The limit counts bytes, not characters: ten three-byte characters fit, eleven do not. The cast
// matters where char is signed, since bytes from 0x80 up would otherwise be negative and pass for
// control characters.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || !ValidUtf8(name)) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::uint8_t> Encode(const ToService& message) { return EncodeAny(message, kToServiceBase); }
std::vector<std::uint8_t> Encode(const ToClient& message) { return EncodeAny(message, kToClientBase); }

std::optional<ToService> DecodeToService(std::span<const std::uint8_t> frame) {
    return DecodeAny<ToService>(frame, kToServiceBase);
}
std::optional<ToClient> DecodeToClient(std::span<const std::uint8_t> frame) {
    return DecodeAny<ToClient>(frame, kToClientBase);
}

} // namespace zarnivo::roomwire
