// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "buses.h"

#include "application.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace buses {
namespace {

using Clock = std::chrono::steady_clock;

// Where the toolkit will find itself kept from a bus: connect() to a file
// that is no socket fails at once.
constexpr char kRefused[] = "unix:path=/dev/null";

// What a bus did with the questions put to it.
enum class Verdict {
    Answered, // every question had its reply
    Gone, // it refused, hung up or spoke no D-Bus: the toolkit gives up at once by itself
    Silent, // the time ran out
};

// --- D-Bus messages, in the wire format every D-Bus daemon speaks -----------

// Little-endian marshalling, aligned from the start of the buffer.
class Writer
{
public:
    void align(int n)
    {
        while (data.size() % n)
            data.append('\0');
    }
    void byte(char value) { data.append(value); }
    void u32(quint32 value)
    {
        align(4);
        for (int i = 0; i < 4; ++i)
            data.append(char(value >> (8 * i)));
    }
    void string(const QByteArray &text)
    {
        u32(quint32(text.size()));
        data.append(text).append('\0');
    }
    void signature(const QByteArray &text)
    {
        data.append(char(text.size())).append(text).append('\0');
    }

    QByteArray data;
};

enum Field : char { Path = 1, Interface = 2, Member = 3, ReplySerial = 5, Destination = 6, Signature = 8 };
constexpr char kNoAutoStart = 0x2; // ask a service that is running, never start one

struct Call
{
    const char *destination;
    const char *path;
    const char *interface;
    const char *member;
    QByteArrayList arguments; // strings only
};

QByteArray message(quint32 serial, const Call &call)
{
    Writer body;
    for (const QByteArray &argument : call.arguments)
        body.string(argument);
    Writer out;
    out.byte('l');
    out.byte(1); // a method call
    out.byte(std::strcmp(call.destination, "org.freedesktop.DBus") == 0 ? 0 : kNoAutoStart);
    out.byte(1); // protocol version
    out.u32(quint32(body.data.size()));
    out.u32(serial);
    Writer fields;
    const auto field = [&](Field code, char type, const QByteArray &value) {
        fields.align(8);
        fields.byte(code);
        fields.signature(QByteArray(1, type));
        if (type == 'g')
            fields.signature(value);
        else
            fields.string(value);
    };
    // Fields are aligned from the message's start: the array's begins at 16.
    fields.data = QByteArray(16, '\0');
    field(Path, 'o', call.path);
    field(Interface, 's', call.interface);
    field(Member, 's', call.member);
    field(Destination, 's', call.destination);
    if (!call.arguments.isEmpty())
        field(Signature, 'g', QByteArray(call.arguments.size(), 's'));
    out.u32(quint32(fields.data.size() - 16));
    out.data.append(fields.data.mid(16));
    out.align(8);
    return out.data + body.data;
}

// One message read from the start of a buffer.
struct Reply
{
    qsizetype length = 0; // 0: not all of it is here yet; -1: no D-Bus
    quint32 replySerial = 0; // 0: no reply (a signal, say)
    QByteArray string; // the first argument, when it is a string
};

Reply parse(const QByteArray &data)
{
    Reply reply;
    if (data.size() < 16)
        return reply;
    const char order = data[0];
    if (order != 'l' && order != 'B') {
        reply.length = -1;
        return reply;
    }
    const auto u32 = [&](qsizetype at) -> std::optional<quint32> {
        if (at + 4 > data.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint32 b = quint8(data[at + (order == 'l' ? i : 3 - i)]);
            value |= b << (8 * i);
        }
        return value;
    };
    const quint32 bodyLength = *u32(4);
    const quint32 fieldsLength = *u32(12);
    if (bodyLength > (1u << 26) || fieldsLength > (1u << 26)) {
        reply.length = -1;
        return reply;
    }
    const qsizetype bodyStart = (16 + qsizetype(fieldsLength) + 7) / 8 * 8;
    if (data.size() < bodyStart + qsizetype(bodyLength))
        return reply;
    reply.length = bodyStart + qsizetype(bodyLength);
    const int type = data[1];
    QByteArray signature;
    for (qsizetype at = 16; at < 16 + qsizetype(fieldsLength);) {
        at = (at + 7) / 8 * 8;
        if (at + 3 > reply.length)
            break;
        const char code = data[at];
        const int typeLength = quint8(data[at + 1]);
        const QByteArray valueType = data.mid(at + 2, typeLength);
        at += 3 + typeLength;
        if (valueType == "u") {
            at = (at + 3) / 4 * 4;
            if (code == ReplySerial && (type == 2 || type == 3))
                reply.replySerial = u32(at).value_or(0);
            at += 4;
        } else if (valueType == "s" || valueType == "o") {
            at = (at + 3) / 4 * 4;
            at += 4 + qsizetype(u32(at).value_or(0)) + 1;
        } else if (valueType == "g") {
            if (at >= reply.length)
                break;
            const int length = quint8(data[at]);
            if (code == Signature)
                signature = data.mid(at + 1, length);
            at += 1 + length + 1;
        } else {
            break; // no field the bus sends in a reply
        }
    }
    if (type == 2 && signature.startsWith('s')) {
        const quint32 length = u32(bodyStart).value_or(0);
        if (bodyStart + 4 + qsizetype(length) <= reply.length)
            reply.string = data.mid(bodyStart + 4, length);
    }
    return reply;
}

// --- A conversation with one bus ---------------------------------------------

// The socket an address names, for the transports a local bus uses (unix:
// path= and abstract=); other transports are not asked and taken as answered.
std::optional<sockaddr_un> socketOf(const QByteArray &address, socklen_t *length)
{
    if (!address.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray &pair : address.mid(5).split(',')) {
        const bool abstract = pair.startsWith("abstract=");
        if (!abstract && !pair.startsWith("path="))
            continue;
        const QByteArray path = QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
        sockaddr_un socket {};
        const qsizetype room = qsizetype(sizeof socket.sun_path) - (abstract ? 1 : 0);
        if (path.isEmpty() || path.size() >= room)
            return std::nullopt;
        socket.sun_family = AF_UNIX;
        std::memcpy(socket.sun_path + (abstract ? 1 : 0), path.constData(), size_t(path.size()));
        *length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + size_t(path.size()));
        return socket;
    }
    return std::nullopt;
}

class Conversation
{
public:
    explicit Conversation(Clock::time_point deadline) : deadline_(deadline) { }
    ~Conversation()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Conversation(const Conversation &) = delete;
    Conversation &operator=(const Conversation &) = delete;

    // Connects, authenticates as this user (EXTERNAL) and puts the calls, all
    // in one write as a bus allows; waits for every reply. A bus address may
    // list several, tried in turn until one connects.
    Verdict ask(const QByteArray &addresses, const std::vector<Call> &calls)
    {
        for (const QByteArray &address : addresses.split(';')) {
            socklen_t length = 0;
            const std::optional<sockaddr_un> socket = socketOf(address, &length);
            if (!socket)
                return Verdict::Answered; // asked no further, as if answered
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd_ < 0)
                return Verdict::Gone;
            if (::connect(fd_, reinterpret_cast<const sockaddr *>(&*socket), length) == 0)
                return talk(calls);
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            if (error == EAGAIN)
                return Verdict::Silent; // accepts no one: its queue is full
        }
        return Verdict::Gone;
    }

    // Whether call N (from 1) had its reply, and the reply's first string.
    bool answered(quint32 serial) const { return strings_.count(serial) != 0; }
    QByteArray string(quint32 serial) const { return answered(serial) ? strings_.at(serial) : QByteArray(); }

private:
    Verdict talk(const std::vector<Call> &calls)
    {
        QByteArray out("\0AUTH EXTERNAL ", 15);
        out += QByteArray::number(::getuid()).toHex() + "\r\nNEGOTIATE_UNIX_FD\r\nBEGIN\r\n";
        for (size_t i = 0; i < calls.size(); ++i)
            out += message(quint32(i + 1), calls[i]);
        for (qsizetype sent = 0; sent < out.size();) {
            if (!wait(POLLOUT))
                return Verdict::Silent;
            const ssize_t n = ::send(fd_, out.constData() + sent, size_t(out.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return Verdict::Gone;
            sent += n > 0 ? n : 0;
        }
        // Two lines: OK (or a refusal), then the answer to NEGOTIATE_UNIX_FD.
        QByteArray in;
        for (int line = 0; line < 2; ++line) {
            qsizetype end;
            while ((end = in.indexOf("\r\n")) < 0)
                if (const Verdict v = receive(in); v != Verdict::Answered)
                    return v;
            if (line == 0 && !in.startsWith("OK "))
                return Verdict::Gone;
            in.remove(0, end + 2);
        }
        size_t replies = 0;
        while (replies < calls.size()) {
            const Reply reply = parse(in);
            if (reply.length < 0)
                return Verdict::Gone;
            if (reply.length == 0) {
                if (const Verdict v = receive(in); v != Verdict::Answered)
                    return v;
                continue;
            }
            if (reply.replySerial >= 1 && reply.replySerial <= calls.size() && !strings_.count(reply.replySerial)) {
                strings_[reply.replySerial] = reply.string;
                ++replies;
            }
            in.remove(0, reply.length);
        }
        return Verdict::Answered;
    }

    bool wait(short events)
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p { fd_, events, 0 };
            const int n = ::poll(&p, 1, int(left));
            if (n > 0)
                return true;
            if (n < 0 && errno != EINTR)
                return true; // the read or write that follows says what is wrong
        }
    }

    Verdict receive(QByteArray &in)
    {
        if (!wait(POLLIN))
            return Verdict::Silent;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return Verdict::Gone;
        if (n > 0)
            in.append(buffer, n);
        return Verdict::Answered;
    }

    Clock::time_point deadline_;
    int fd_ = -1;
    std::map<quint32, QByteArray> strings_;
};

const Call kHello { "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {} };

// The session bus as libdbus finds it: DBUS_SESSION_BUS_ADDRESS, else the
// user's bus in XDG_RUNTIME_DIR; found otherwise (autolaunch), it is not asked.
QByteArray sessionBusAddress()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray path = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    struct stat file {};
    if (::stat(path.constData(), &file) == 0 && S_ISSOCK(file.st_mode) && file.st_uid == ::getuid())
        return "unix:path=" + path;
    return {};
}

void say(const char *reason)
{
    // A write that fails changes nothing: the window opens all the same.
    std::fprintf(stderr, "%s: screen readers cannot reach its window: %s did not answer within %d seconds\n",
        application::kName, reason, kAnswerWithinMs / 1000);
    std::fflush(stderr);
}

} // namespace

void avoidSilentBuses()
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kAnswerWithinMs);
    // The toolkit takes AT_SPI_BUS_ADDRESS, when set, as the accessibility
    // bus and asks the session bus nothing about it.
    QByteArray accessibilityBus = qgetenv("AT_SPI_BUS_ADDRESS");
    if (const QByteArray session = sessionBusAddress(); !session.isEmpty()) {
        std::vector<Call> calls { kHello,
            { "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                { "org.a11y.Bus" } } };
        const bool found = accessibilityBus.isEmpty();
        if (found) {
            calls.push_back({ "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                { "org.a11y.Status", "ScreenReaderEnabled" } });
            calls.push_back({ "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {} });
        }
        Conversation bus(deadline);
        if (bus.ask(session, calls) == Verdict::Silent) {
            if (!bus.answered(1) || !bus.answered(2)) {
                qputenv("DBUS_SESSION_BUS_ADDRESS", kRefused);
                qputenv("AT_SPI_BUS_ADDRESS", kRefused);
                say("the session bus");
            } else {
                qputenv("AT_SPI_BUS_ADDRESS", kRefused);
                say("the accessibility service (org.a11y.Bus) on the session bus");
            }
            return;
        }
        if (found)
            accessibilityBus = bus.string(4);
    }
    if (accessibilityBus.isEmpty())
        return;
    Conversation bus(deadline);
    if (bus.ask(accessibilityBus, { kHello }) == Verdict::Silent) {
        qputenv("AT_SPI_BUS_ADDRESS", kRefused);
        say("the accessibility bus");
    }
}

} // namespace buses
