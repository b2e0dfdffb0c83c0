// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The bus check's D-Bus: addresses, the authentication, method calls and the
// replies, against messages built here byte by byte as the D-Bus wire
// format lays them out.
#include "dbus.h"

#include <QTest>

using session::dbus::Authentication;
using session::dbus::BusSocket;
Q_DECLARE_METATYPE(Authentication)

namespace {

// The wire format's pieces, little-endian unless BIG.
struct Bytes
{
    // Alignment is counted from the start of this array, so a piece built apart must later be
    // placed at a multiple of 8.
    QByteArray data;
    bool big = false;

    // Adds nothing when the size is already a multiple of N. Returns the object, as the other
    // methods do, so that calls can be chained in wire order.
    Bytes &align(int n)
    {
        while (data.size() % n)
            data.append('\0');
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        align(4);
        // Little-endian 109 becomes 6d 00 00 00; with BIG the shifts run from 24 down to 0 and
        // give 00 00 00 6d.
        for (int i = 0; i < 4; ++i)
            data.append(char(v >> (8 * (big ? 3 - i : i))));
        return *this;
    }
    // The length counts neither itself nor the closing NUL: ":1.42" is written as 5, its five
    // characters and a NUL, 10 bytes in all.
    Bytes &string(const QByteArray &s)
    {
        u32(quint32(s.size()));
        data.append(s).append('\0');
        return *this;
    }
    // Unlike a string's, the length is a single byte, so no padding goes before it.
    Bytes &signature(const QByteArray &s)
    {
        data.append(char(s.size())).append(s).append('\0');
        return *this;
    }
};

// A reply (type 2) or error (3) to REPLYTO, its body a string when given.
QByteArray reply(char type, quint32 replyTo, const QByteArray &string = {}, bool big = false)
{
    // The body is built first because the header states its length. Its own alignment holds after
    // joining, since the header is padded to a multiple of 8.
    Bytes body { {}, big };
    if (!string.isNull())
        body.string(string);
    Bytes m { {}, big };
    m.data = QByteArray(1, big ? 'B' : 'l') + char(type) + '\0' + '\1';
    // The body's length, then the message's own serial. The 7 is arbitrary, but differs from the
    // serials the rows reply to, so a reader that mixes the two up is caught.
    m.u32(quint32(body.data.size())).u32(7);
    // The 16 zeros stand in for the fixed part of the header, so that the fields are aligned as in
    // the finished message; they are cut off again before joining.
    Bytes fields { QByteArray(16, '\0'), big };
    fields.align(8).data.append('\5');
    fields.signature("u").u32(replyTo);
    if (type == 3) {
        fields.align(8).data.append('\4');
        fields.signature("s").string("org.freedesktop.DBus.Error.Failed");
    }
    if (!string.isNull()) {
        // The escape is octal, so this is field 8, the body's signature. It is there only when
        // there is a body.
        fields.align(8).data.append('\10');
        fields.signature("g").signature("s");
    }
    // Taken before the final padding, which does not count. With a string body the fields are 15
    // bytes, so the header ends at 31 and is padded to 32.
    m.u32(quint32(fields.data.size() - 16));
    m.data.append(fields.data.mid(16));
    m.align(8);
    return m.data + body.data;
}

// A signal without a body. It has no field naming a call it replies to, which is why the reader is
// expected to report serial 0 for it.
QByteArray signal()
{
    Bytes m;
    m.data = QByteArray("l\4\0\1", 4);
    m.u32(0).u32(9);
    Bytes fields { QByteArray(16, '\0') };
    fields.align(8).data.append('\3');
    fields.signature("s").string("NameAcquired");
    m.u32(quint32(fields.data.size() - 16));
    m.data.append(fields.data.mid(16));
    return m.align(8).data;
}

} // namespace

class TestDbus : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QByteArray>("addresses");
        QTest::addColumn<QStringList>("sockets"); // "path NAME", "abstract NAME" or "not asked"

        QTest::newRow("a socket file") << QByteArray("unix:path=/run/user/1000/bus")
                                       << QStringList { "path /run/user/1000/bus" };
        QTest::newRow("an abstract name, with a guid")
            << QByteArray("unix:abstract=/tmp/dbus-Ab12,guid=0123") << QStringList { "abstract /tmp/dbus-Ab12" };
        QTest::newRow("the path after another key")
            << QByteArray("unix:guid=0123,path=/tmp/bus") << QStringList { "path /tmp/bus" };
        // The escaped comma must be decoded only after the address is split at its commas, or the
        // path would end at "/tmp/a b".
        QTest::newRow("escaped") << QByteArray("unix:path=/tmp/a%20b%2cc") << QStringList { "path /tmp/a b,c" };
        QTest::newRow("several, in order")
            << QByteArray("unix:path=/a;unix:abstract=b") << QStringList { "path /a", "abstract b" };
        QTest::newRow("empty ones skipped") << QByteArray(";unix:path=/a;;") << QStringList { "path /a" };
        QTest::newRow("another transport") << QByteArray("tcp:host=localhost,port=4") << QStringList { "not asked" };
        QTest::newRow("a server's address (tmpdir)") << QByteArray("unix:tmpdir=/tmp") << QStringList { "not asked" };
        QTest::newRow("an empty path") << QByteArray("unix:path=") << QStringList { "not asked" };
        // An address that cannot be asked keeps its place in the list instead of being dropped, so
        // the order of the addresses is preserved.
        QTest::newRow("a transport, then a socket")
            << QByteArray("launchd:env=X;unix:path=/a") << QStringList { "not asked", "path /a" };
        QTest::newRow("nothing") << QByteArray() << QStringList {};
    }
    void addresses()
    {
        QFETCH(QByteArray, addresses);
        QStringList found;
        for (const BusSocket &socket : session::dbus::busSockets(addresses))
            found << (socket.kind == BusSocket::Kind::Path     ? "path " + QString::fromStdString(socket.name)
                    : socket.kind == BusSocket::Kind::Abstract ? "abstract " + QString::fromStdString(socket.name)
                                                               : QStringLiteral("not asked"));
        QTEST(found, "sockets");
    }

    void authenticationAsThisUser()
    {
        // The user id is written in decimal and each digit then in hex: 1000 becomes 31 30 30 30.
        // The length is given because the text begins with a NUL, at which it would otherwise end.
        QCOMPARE(session::dbus::authentication(1000),
            QByteArray("\0AUTH EXTERNAL 31303030\r\nNEGOTIATE_UNIX_FD\r\nBEGIN\r\n", 51));
        QCOMPARE(
            session::dbus::authentication(0), QByteArray("\0AUTH EXTERNAL 30\r\nNEGOTIATE_UNIX_FD\r\nBEGIN\r\n", 45));
    }

    void authenticationAnswers_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<Authentication>("read");
        QTest::addColumn<QByteArray>("left");
        const QByteArray ok = "OK 0123456789abcdef0123456789abcdef\r\n";
        QTest::newRow("accepted, with unix fds") << ok + "AGREE_UNIX_FD\r\n"
                                                 << Authentication::Accepted << QByteArray();
        QTest::newRow("accepted, without") << ok + "ERROR\r\n" << Authentication::Accepted << QByteArray();
        // Only the two lines of the answer are taken; the bytes after them already belong to the
        // first message and must stay.
        QTest::newRow("accepted, a message after")
            << ok + "AGREE_UNIX_FD\r\nl\2" << Authentication::Accepted << QByteArray("l\2");
        // The OK alone is not enough, as the answer about file descriptors must be whole too.
        // Until then nothing is taken, so the same buffer can be read again once more has come.
        QTest::newRow("the second line still to come") << ok + "AGREE" << Authentication::Incomplete << ok + "AGREE";
        QTest::newRow("half a line") << QByteArray("OK 01") << Authentication::Incomplete << QByteArray("OK 01");
        QTest::newRow("rejected") << QByteArray("REJECTED EXTERNAL\r\n") << Authentication::Refused
                                  << QByteArray("REJECTED EXTERNAL\r\n");
        QTest::newRow("no D-Bus at all") << QByteArray("HTTP/1.1 400\r\n") << Authentication::Refused
                                         << QByteArray("HTTP/1.1 400\r\n");
    }
    void authenticationAnswers()
    {
        QFETCH(QByteArray, in);
        // Reading removes an accepted answer from IN itself, which the next comparison checks; the
        // order of the two matters.
        QTEST(session::dbus::readAuthentication(in), "read");
        QTEST(in, "left");
    }

    // Hello as every D-Bus client sends it: 128 bytes, no body, to the bus
    // itself (which may start services: flags 0).
    void helloAsOnTheWire()
    {
        Bytes expected;
        expected.data = QByteArray("l\1\0\1", 4);
        // No body, serial 1, and 109 bytes of fields: they run from 16 to 125, and padding then
        // brings the header to 128.
        expected.u32(0).u32(1).u32(109);
        expected.data.append("\1\1o\0", 4);
        expected.string("/org/freedesktop/DBus").align(8).data.append("\2\1s\0", 4);
        expected.string("org.freedesktop.DBus").align(8).data.append("\3\1s\0", 4);
        expected.string("Hello").align(8).data.append("\6\1s\0", 4);
        expected.string("org.freedesktop.DBus").align(8);
        const QByteArray hello = session::dbus::methodCall(
            1, { "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {} });
        QCOMPARE(hello.size(), 128);
        // Compared as hex, so that a failure shows the bytes that differ.
        QCOMPARE(hello.toHex(' '), expected.data.toHex(' '));
    }

    // A call with arguments: their signature field, the body after the
    // header's padding, and the flag that keeps a service from being started.
    void callWithArguments()
    {
        const QByteArray call = session::dbus::methodCall(4,
            { "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                { "org.a11y.Status", "ScreenReaderEnabled" } });
        // The two strings take 20 and 24 bytes, so the header has to announce a body of 44.
        Bytes body;
        body.string("org.a11y.Status").string("ScreenReaderEnabled");
        QCOMPARE(call[2], '\2'); // no auto-start
        QCOMPARE(call.mid(4, 4), Bytes().u32(quint32(body.data.size())).data);
        QCOMPARE(call.mid(8, 4), Bytes().u32(4).data);
        QVERIFY(call.endsWith(body.data));
        const qsizetype bodyStart = call.size() - body.data.size();
        QCOMPARE(bodyStart % 8, 0);
        // Both arguments share one signature, "ss". The search stops at the body's start, so bytes
        // in the arguments cannot match by chance.
        QVERIFY(call.left(bodyStart).contains(QByteArray("\10\1g\0\2ss\0", 8)));
        // The standard reader takes its length as the whole message.
        QCOMPARE(session::dbus::readMessage(call + "more").length, call.size());
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<quint32>("replySerial");
        QTest::addColumn<QByteArray>("string");

        const QByteArray address = reply(2, 4, "unix:path=/tmp/at-spi/bus");
        QTest::newRow("a reply with a string")
            << address << address.size() << 4u << QByteArray("unix:path=/tmp/at-spi/bus");
        const QByteArray big = reply(2, 3, ":1.42", true);
        QTest::newRow("a big-endian reply") << big << big.size() << 3u << QByteArray(":1.42");
        const QByteArray empty = reply(2, 2);
        QTest::newRow("a reply with no body") << empty << empty.size() << 2u << QByteArray();
        const QByteArray error = reply(3, 1);
        QTest::newRow("an error answers its call") << error << error.size() << 1u << QByteArray();
        QTest::newRow("a signal answers nothing") << signal() << signal().size() << 0u << QByteArray();
        // The length covers only the first message, which lets a caller cut it off and read the
        // next.
        QTest::newRow("the first of two")
            << address + empty << address.size() << 4u << QByteArray("unix:path=/tmp/at-spi/bus");
        // A length of 0 asks for more bytes, while -1, in the rows below, says that more would not
        // help.
        QTest::newRow("not all of it yet") << address.left(address.size() - 1) << qsizetype(0) << 0u << QByteArray();
        QTest::newRow("less than a header") << address.left(15) << qsizetype(0) << 0u << QByteArray();
        QTest::newRow("no D-Bus") << QByteArray("HTTP/1.1 400 Bad Request\r\n") << qsizetype(-1) << 0u << QByteArray();
        QByteArray absurd = address;
        // Byte 7 is the highest of the little-endian body length. The expected result is -1 and
        // not 0, or a reader would go on waiting for a body that never comes.
        absurd[7] = '\x7f'; // a body of 2 GiB
        QTest::newRow("an absurd length") << absurd << qsizetype(-1) << 0u << QByteArray();
    }
    void replies()
    {
        QFETCH(QByteArray, data);
        const session::dbus::Message message = session::dbus::readMessage(data);
        QTEST(message.length, "length");
        QTEST(message.replySerial, "replySerial");
        QTEST(message.string, "string");
    }
};

QTEST_APPLESS_MAIN(TestDbus)
#include "tst_dbus.moc"
