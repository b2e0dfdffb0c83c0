// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "buses.h"

#include "dbus.h"
#include "say.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace session {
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

std::optional<sockaddr_un> socketAddress(const dbus::BusSocket &bus, socklen_t *length)
{
    const bool abstract = bus.kind == dbus::BusSocket::Kind::Abstract;
    sockaddr_un socket {};
    const std::size_t room = sizeof socket.sun_path - (abstract ? 1 : 0);
    if (bus.kind == dbus::BusSocket::Kind::NotAsked || bus.name.size() >= room)
        return std::nullopt;
    socket.sun_family = AF_UNIX;
    std::memcpy(socket.sun_path + (abstract ? 1 : 0), bus.name.data(), bus.name.size());
    *length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + bus.name.size());
    return socket;
}

class Conversation
{
public:
    // The bus's first answer is due by FIRST, every answer by ALL.
    Conversation(Clock::time_point first, Clock::time_point all) : deadline_(std::min(first, all)), all_(all) { }
    ~Conversation()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Conversation(const Conversation &) = delete;
    Conversation &operator=(const Conversation &) = delete;

    // Connects, authenticates as this user and puts the calls, all in one
    // write as a bus allows; waits for every reply. An address list is tried
    // in turn until one connects.
    Verdict ask(const QByteArray &addresses, const std::vector<dbus::Call> &calls)
    {
        for (const dbus::BusSocket &bus : dbus::busSockets(addresses)) {
            socklen_t length = 0;
            const std::optional<sockaddr_un> socket = socketAddress(bus, &length);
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
    Verdict talk(const std::vector<dbus::Call> &calls)
    {
        QByteArray out = dbus::authentication(::getuid());
        for (std::size_t i = 0; i < calls.size(); ++i)
            out += dbus::methodCall(quint32(i + 1), calls[i]);
        for (qsizetype sent = 0; sent < out.size();) {
            if (!wait(POLLOUT))
                return Verdict::Silent;
            const ssize_t n = ::send(fd_, out.constData() + sent, std::size_t(out.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return Verdict::Gone;
            sent += n > 0 ? n : 0;
        }
        QByteArray in;
        for (;;) {
            const dbus::Authentication said = dbus::readAuthentication(in);
            if (said == dbus::Authentication::Refused)
                return Verdict::Gone;
            if (said == dbus::Authentication::Accepted)
                break;
            if (const Verdict v = receive(in); v != Verdict::Answered)
                return v;
            deadline_ = all_; // it has answered: alive
        }
        std::size_t replies = 0;
        while (replies < calls.size()) {
            const dbus::Message reply = dbus::readMessage(in);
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
    Clock::time_point all_;
    int fd_ = -1;
    std::map<quint32, QByteArray> strings_;
};

const dbus::Call kHello { "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {} };

// The session bus as libdbus finds it: DBUS_SESSION_BUS_ADDRESS, else the
// user's bus in XDG_RUNTIME_DIR; found otherwise (autolaunch), it is not asked.
QByteArray sessionBusAddress()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray path = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    struct stat file
    {
    };
    if (::stat(path.constData(), &file) == 0 && S_ISSOCK(file.st_mode) && file.st_uid == ::getuid())
        return "unix:path=" + path;
    return {};
}

} // namespace

SilentBus findSilentBus(const QByteArray &session, const QByteArray &accessibility, const BusBounds &bounds)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point all = start + bounds.allAnswers;
    QByteArray accessibilityBus = accessibility;
    if (!session.isEmpty()) {
        std::vector<dbus::Call> calls { kHello,
            { "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                { "org.a11y.Bus" } } };
        const bool find = accessibilityBus.isEmpty();
        if (find) {
            calls.push_back({ "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                { "org.a11y.Status", "ScreenReaderEnabled" } });
            calls.push_back({ "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {} });
        }
        Conversation bus(start + bounds.firstAnswer, all);
        if (bus.ask(session, calls) == Verdict::Silent)
            return bus.answered(1) && bus.answered(2) ? SilentBus::AccessibilityService : SilentBus::SessionBus;
        if (find)
            accessibilityBus = bus.string(4);
    }
    if (accessibilityBus.isEmpty())
        return SilentBus::None;
    Conversation bus(Clock::now() + bounds.firstAnswer, all);
    return bus.ask(accessibilityBus, { kHello }) == Verdict::Silent ? SilentBus::AccessibilityBus : SilentBus::None;
}

void avoidSilentBuses(const BusBounds &bounds)
{
    // The toolkit takes AT_SPI_BUS_ADDRESS, when set, as the accessibility
    // bus and asks the session bus nothing about it.
    const SilentBus silent = findSilentBus(sessionBusAddress(), qgetenv("AT_SPI_BUS_ADDRESS"), bounds);
    const char *who = nullptr;
    switch (silent) {
    case SilentBus::None:
        return;
    case SilentBus::SessionBus:
        qputenv("DBUS_SESSION_BUS_ADDRESS", kRefused);
        who = "the session bus";
        break;
    case SilentBus::AccessibilityService:
        who = "the accessibility service (org.a11y.Bus) on the session bus";
        break;
    case SilentBus::AccessibilityBus:
        who = "the accessibility bus";
        break;
    }
    qputenv("AT_SPI_BUS_ADDRESS", kRefused);
    say(std::string("screen readers cannot reach its window: ") + who + " did not answer in time");
}

} // namespace session
