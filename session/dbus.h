// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The little of D-Bus the bus check speaks, in the wire format every D-Bus
// daemon speaks: bus addresses, the EXTERNAL authentication, method calls
// with string arguments, and the replies' serials and first strings. Pure:
// bytes in, bytes out.
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <string>
#include <vector>

namespace session::dbus {

// Where one address of a bus address list leads.
struct BusSocket
{
    enum class Kind {
        Path, // unix:path=: a socket file
        Abstract, // unix:abstract=: a name in the abstract namespace
        NotAsked, // another transport, or no socket the program could name
    };
    Kind kind = Kind::NotAsked;
    std::string name; // the path or abstract name, unescaped
};

// The addresses of a list ("a;b", empty ones skipped), in order. Values are
// unescaped (%XX); the first path= or abstract= of a unix: address counts.
std::vector<BusSocket> busSockets(const QByteArray &addresses);

// What a client says first: the NUL byte, AUTH EXTERNAL as user UID,
// NEGOTIATE_UNIX_FD and BEGIN, to be sent at once with the first calls.
QByteArray authentication(quint32 uid);

// Reads the bus's two answers to authentication() from the start of IN,
// removing them once both are there.
enum class Authentication { Incomplete, Accepted, Refused };
Authentication readAuthentication(QByteArray &in);

// A method call with string arguments only.
struct Call
{
    QByteArray destination, path, interface, member;
    QByteArrayList arguments;
};

// CALL as message SERIAL, little-endian. A call to anyone but the bus itself
// is flagged never to start a service.
QByteArray methodCall(quint32 serial, const Call &call);

// One message read from the start of a buffer.
struct Message
{
    qsizetype length = 0; // 0: not all of it is here yet; -1: no D-Bus
    quint32 replySerial = 0; // the call a reply or error answers; 0: none (a signal, say)
    QByteArray string; // a reply's first argument, when it is a string
};
Message readMessage(const QByteArray &data);

} // namespace session::dbus
