// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The bus check against stand-in buses in this process, with short bounds:
// which bus it finds silent, and that a bus that has shown it is alive is
// given the longer bound.
#include "buses.h"
#include "dbus.h"

#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using session::SilentBus;
using namespace std::chrono_literals;
// The macro specialises a Qt template, so it stands at global scope, ahead of the data table that
// carries the type in a column.
Q_DECLARE_METATYPE(SilentBus)

namespace {

// A stand-in bus on an abstract socket of its own.
class StandIn
{
public:
    enum class Mode {
        Silent, // takes connections (the kernel's queue) and never says a word
        HangsUp, // hangs up on every client
        NoService, // answers the bus's own questions, never org.a11y.Bus's
        SlowService, // answers org.a11y.Bus's after `delay`
        Healthy, // answers everything; org.a11y.Bus gives `given` as the accessibility bus
    };

    // The socket is bound and listening before the constructor returns, so a client can connect to
    // address() at once, even if the serving thread has not run yet.
    StandIn(Mode mode, QByteArray given = {}, std::chrono::milliseconds delay = 0ms)
        : mode_(mode), given_(std::move(given)), delay_(delay)
    {
        static int count = 0;
        name_ = "mahoujin-tst-buses-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(++count);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The first byte of sun_path stays zero, which is what makes the name abstract; the name
        // itself starts at the second.
        std::memcpy(address.sun_path + 1, name_.constData(), size_t(name_.size()));
        // The length ends exactly with the name. In an abstract address every byte counts, so the
        // zeros behind it would otherwise become part of the name and clients would not find the
        // socket.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name_.size()));
        if (::bind(fd_, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(fd_, 8) != 0)
            qFatal("cannot make a stand-in bus");
        // Without a thread nothing is ever accepted or read, yet connecting still succeeds because
        // the kernel queues it.
        if (mode_ != Mode::Silent)
            thread_ = std::thread([this] { serve(); });
    }
    ~StandIn()
    {
        // The flag has to be set before the join, or serve() would not leave its loop. The socket
        // is closed only after the join, as the thread polls it until then.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }

    QByteArray address() const { return "unix:abstract=" + name_; }

private:
    // Runs on thread_ and handles all clients in turn. Entry 0 of fds is the listening socket, and
    // in[i] holds the bytes from fds[i] not yet answered, so both vectors must grow together.
    void serve()
    {
        std::vector<pollfd> fds { { fd_, POLLIN, 0 } };
        std::vector<QByteArray> in { {} };
        while (!stop_) {
            // The 20 ms timeout is what lets the loop look at stop_ again while no client says
            // anything.
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            // Goes by index because accepting a client appends to fds and may move it. The new
            // entry has no revents yet, so this pass skips it and the next poll looks at it.
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                if (i == 0) {
                    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (mode_ == Mode::HangsUp)
                        ::close(client);
                    else if (client >= 0) {
                        fds.push_back({ client, POLLIN, 0 });
                        in.emplace_back();
                    }
                    continue;
                }
                char buffer[4096];
                const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
                // A client that has gone keeps its entry, so that the indices of fds and in still
                // match; its descriptor is closed after the loop.
                if (n <= 0) {
                    fds[i].events = 0;
                    continue;
                }
                in[i].append(buffer, n);
                answer(fds[i].fd, in[i]);
            }
        }
        // Starts at 1, since the listening socket at 0 belongs to the destructor.
        for (std::size_t i = 1; i < fds.size(); ++i)
            ::close(fds[i].fd);
    }

    // Takes whole requests off the front of IN and leaves a partial one there for the next read to
    // complete.
    void answer(int fd, QByteArray &in)
    {
        QByteArray out;
        // Nothing is said until BEGIN has arrived; then both handshake lines are answered
        // together. The 7 bytes are those of BEGIN and its line end, so what remains in the buffer
        // starts with the first message.
        if (const qsizetype begin = in.indexOf("BEGIN\r\n"); begin >= 0 && !authenticated_) {
            out += "OK 0123456789abcdef0123456789abcdef\r\nAGREE_UNIX_FD\r\n";
            in.remove(0, begin + 7);
            authenticated_ = true;
        }
        // A length of 0 (not all there yet) or below (no D-Bus) ends the loop; several calls that
        // came in one read are answered in order.
        for (session::dbus::Message m; authenticated_ && (m = session::dbus::readMessage(in)).length > 0;) {
            const QByteArray call = in.left(m.length);
            in.remove(0, m.length);
            // The call's serial lies in bytes 8 to 11, lowest byte first: 4 0 0 0 gives 4. The
            // reply has to name it to be matched with its call.
            quint32 serial = 0;
            for (int b = 0; b < 4; ++b)
                serial |= quint32(quint8(call[8 + b])) << (8 * b);
            // The 13th byte is the closing NUL, so only a string ending in this name matches.
            // NameHasOwner goes to the bus itself and merely carries a name as its argument, so it
            // is answered in every mode that gets here.
            if (call.contains(QByteArray("org.a11y.Bus\0", 13)) && !call.contains("NameHasOwner")) {
                if (mode_ == Mode::NoService)
                    continue;
                if (mode_ == Mode::SlowService) {
                    // Sent before the sleep, or the earlier answers would be held back too and the
                    // bus would look silent within the first bound. The exchange leaves OUT empty,
                    // so nothing is sent twice.
                    send(fd, std::exchange(out, {})); // what it has answered so far, then the wait
                    std::this_thread::sleep_for(delay_);
                }
            }
            out += reply(serial, call.contains("GetAddress") ? given_ : QByteArray());
        }
        send(fd, out);
    }

    // MSG_NOSIGNAL keeps a client that has already hung up from ending the test with SIGPIPE; the
    // result of sending is dropped.
    static void send(int fd, const QByteArray &out)
    {
        if (!out.isEmpty()) [[maybe_unused]]
            const auto sent = ::send(fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL);
    }

    // A method return to SERIAL; a string body when given.
    static QByteArray reply(quint32 serial, const QByteArray &string)
    {
        const auto u32 = [](QByteArray &d, quint32 v) {
            while (d.size() % 4)
                d.append('\0');
            for (int i = 0; i < 4; ++i)
                d.append(char(v >> (8 * i)));
        };
        QByteArray body;
        if (!string.isNull()) {
            // The length leaves out the closing NUL that is appended after the string.
            u32(body, quint32(string.size()));
            body.append(string).append('\0');
        }
        // With the serial this field takes 8 bytes, so the signature field can follow without
        // padding.
        QByteArray fields("\5\1u\0", 4);
        u32(fields, serial);
        if (!string.isNull())
            fields.append("\10\1g\0\1s\0", 7); // at 8: aligned
        QByteArray m("l\2\0\1", 4);
        u32(m, quint32(body.size()));
        u32(m, 1000 + serial);
        // The length is taken before the padding, which does not count: with a string the fields
        // take 15 bytes, the header ends at 31 and is padded to 32, where the body begins.
        u32(m, quint32(fields.size()));
        m.append(fields);
        while (m.size() % 8)
            m.append('\0');
        return m + body;
    }

    Mode mode_;
    QByteArray given_;
    std::chrono::milliseconds delay_;
    QByteArray name_;
    int fd_ = -1;
    bool authenticated_ = false; // the check makes one connection to each bus
    // Atomic because the destructor sets it on the test's thread while serve() reads it on its
    // own.
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

using Mode = StandIn::Mode;

// What a row asks: the session bus's stand-in, the accessibility bus's (as
// given by the service, or named in AT_SPI_BUS_ADDRESS).
struct Buses
{
    Mode session;
    Mode accessibility;
    bool named; // the accessibility bus named in AT_SPI_BUS_ADDRESS, not asked for
};

} // namespace

Q_DECLARE_METATYPE(Buses)

class TestBuses : public QObject
{
    Q_OBJECT

private slots:
    void silentBus_data()
    {
        QTest::addColumn<Buses>("buses");
        QTest::addColumn<SilentBus>("silent");
        QTest::newRow("healthy buses") << Buses { Mode::Healthy, Mode::Healthy, false } << SilentBus::None;
        QTest::newRow("a silent session bus") << Buses { Mode::Silent, Mode::Healthy, false } << SilentBus::SessionBus;
        // Hanging up is an answer: a client learns of it at once and is not kept waiting.
        QTest::newRow("a session bus that hangs up")
            << Buses { Mode::HangsUp, Mode::Healthy, false } << SilentBus::None;
        QTest::newRow("an accessibility service that never answers")
            << Buses { Mode::NoService, Mode::Healthy, false } << SilentBus::AccessibilityService;
        // The answer comes after 150 ms, past the first bound of 100 ms but within the 2 s for
        // all, which applies because the bus has answered other questions by then.
        QTest::newRow("an accessibility service slower than the first bound")
            << Buses { Mode::SlowService, Mode::Healthy, false } << SilentBus::None;
        QTest::newRow("the accessibility bus given is silent")
            << Buses { Mode::Healthy, Mode::Silent, false } << SilentBus::AccessibilityBus;
        // The service would not answer here, so finding the bus itself silent shows that a named
        // address is used without asking the service for one.
        QTest::newRow("the accessibility bus named is silent")
            << Buses { Mode::NoService, Mode::Silent, true } << SilentBus::AccessibilityBus;
        QTest::newRow("the accessibility bus named hangs up")
            << Buses { Mode::Healthy, Mode::HangsUp, true } << SilentBus::None;
    }
    void silentBus()
    {
        QFETCH(Buses, buses);
        const StandIn accessibility(buses.accessibility);
        const StandIn sessionBus(buses.session, accessibility.address(), 150ms);
        const session::BusBounds bounds { 100ms, 2s };
        QTEST(
            session::findSilentBus(sessionBus.address(), buses.named ? accessibility.address() : QByteArray(), bounds),
            "silent");
    }

    void addressesNotAsked_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("accessibility");
        QTest::newRow("no session bus") << QByteArray() << QByteArray();
        QTest::newRow("another transport") << QByteArray("tcp:host=localhost,port=1") << QByteArray();
        // Connecting fails at once for both, which counts as no bus rather than as a silent one.
        QTest::newRow("a socket nobody listens on")
            << QByteArray("unix:abstract=mahoujin-tst-buses-nobody") << QByteArray("unix:path=/nonexistent/bus");
    }
    void addressesNotAsked()
    {
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, accessibility);
        QCOMPARE(session::findSilentBus(session, accessibility, { 100ms, 200ms }), SilentBus::None);
    }

    // The first of several addresses that refuses gives way to the next.
    void addressListTriedInTurn()
    {
        // The first address in the list refuses, so only a check that moves on to the second
        // reaches this bus and finds it silent.
        const StandIn silent(Mode::Silent);
        QCOMPARE(
            session::findSilentBus("unix:abstract=mahoujin-tst-buses-nobody;" + silent.address(), {}, { 100ms, 200ms }),
            SilentBus::SessionBus);
    }
};

QTEST_APPLESS_MAIN(TestBuses)
#include "tst_buses.moc"
