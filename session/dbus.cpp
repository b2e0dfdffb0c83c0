// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "dbus.h"

#include <optional>

namespace session::dbus {
namespace {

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
    // The length leaves out the closing NUL: "Hello" takes 4 + 5 + 1 = 10 bytes, and a following
    // u32() pads to 12 by itself.
    void string(const QByteArray &text)
    {
        u32(quint32(text.size()));
        data.append(text).append('\0');
    }
    // The length is a single byte and needs no alignment, so TEXT may have at most 255 bytes.
    void signature(const QByteArray &text) { data.append(char(text.size())).append(text).append('\0'); }

    QByteArray data;
};

enum Field : char { Path = 1, Interface = 2, Member = 3, ReplySerial = 5, Destination = 6, Signature = 8 };
enum Type : char { MethodCall = 1, MethodReturn = 2, Error = 3 };
constexpr char kNoAutoStart = 0x2; // ask a service that is running, never start one

} // namespace

// An address that cannot be asked still gets its entry, as NotAsked, so that Conversation::ask()
// stops there instead of passing on to a later address.
std::vector<BusSocket> busSockets(const QByteArray &addresses)
{
    std::vector<BusSocket> sockets;
    for (const QByteArray &address : addresses.split(';')) {
        if (address.isEmpty())
            continue;
        BusSocket socket;
        if (address.startsWith("unix:")) {
            for (const QByteArray &pair : address.mid(5).split(',')) {
                const bool abstract = pair.startsWith("abstract=");
                if (!abstract && !pair.startsWith("path="))
                    continue;
                // Unescaped only after the splits, so an escaped separator stays in the name:
                // "path=/tmp/a%2Cb" gives "/tmp/a,b".
                const QByteArray name = QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
                if (!name.isEmpty())
                    socket = { abstract ? BusSocket::Kind::Abstract : BusSocket::Kind::Path, name.toStdString() };
                break;
            }
        }
        sockets.push_back(socket);
    }
    return sockets;
}

QByteArray authentication(quint32 uid)
{
    // The length is given because the leading NUL would end a C string: 1 + 14 = 15. The user id
    // goes as the hex of its decimal digits, 1000 as "31303030".
    return QByteArray("\0AUTH EXTERNAL ", 15) + QByteArray::number(uid).toHex() + "\r\nNEGOTIATE_UNIX_FD\r\nBEGIN\r\n";
}

Authentication readAuthentication(QByteArray &in)
{
    // Two lines: OK (or a refusal), then the answer to NEGOTIATE_UNIX_FD.
    const qsizetype first = in.indexOf("\r\n");
    // Incomplete leaves IN untouched, so the caller appends what comes next and calls again.
    if (first < 0)
        return Authentication::Incomplete;
    if (!in.startsWith("OK "))
        return Authentication::Refused;
    const qsizetype second = in.indexOf("\r\n", first + 2);
    if (second < 0)
        return Authentication::Incomplete;
    // The second line may agree or refuse, as no descriptors are passed. What follows it stays in
    // IN: it is the start of the first message.
    in.remove(0, second + 2);
    return Authentication::Accepted;
}

// Body and fields are built apart, because the fixed 16 bytes before them hold their lengths.
// SERIAL must not be 0, which readMessage() uses for no reply.
QByteArray methodCall(quint32 serial, const Call &call)
{
    Writer body;
    for (const QByteArray &argument : call.arguments)
        body.string(argument);
    Writer out;
    out.byte('l');
    out.byte(MethodCall);
    out.byte(call.destination == "org.freedesktop.DBus" ? 0 : kNoAutoStart);
    out.byte(1); // protocol version
    out.u32(quint32(body.data.size()));
    out.u32(serial);
    Writer fields;
    // One header field: its code, its type as a signature, then its value. Each starts at a
    // multiple of 8.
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
    // The length counts neither the 16 leading zeros nor the padding that align(8) adds next. With
    // that padding the body starts at a multiple of 8, so the alignment it was built with still
    // holds.
    out.u32(quint32(fields.data.size() - 16));
    out.data.append(fields.data.mid(16));
    out.align(8);
    return out.data + body.data;
}

Message readMessage(const QByteArray &data)
{
    Message message;
    // The lengths at 4 and 12 lie within these 16 bytes, so the two unchecked u32() results below
    // have a value.
    if (data.size() < 16)
        return message;
    const char order = data[0];
    if (order != 'l' && order != 'B') {
        message.length = -1;
        return message;
    }
    const auto u32 = [&](qsizetype at) -> std::optional<quint32> {
        if (at < 0 || at + 4 > data.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            // For 'B' the bytes are taken from the last to the first. quint8 keeps a byte above
            // 0x7F from spreading its sign into the higher bits.
            const quint32 b = quint8(data[at + (order == 'l' ? i : 3 - i)]);
            value |= b << (8 * i);
        }
        return value;
    };
    const quint32 bodyLength = *u32(4);
    const quint32 fieldsLength = *u32(12);
    // Past 64 MiB for either part it is taken for no D-Bus; otherwise the caller would go on
    // gathering bytes for a message that may never be complete.
    if (bodyLength > (1u << 26) || fieldsLength > (1u << 26)) {
        message.length = -1;
        return message;
    }
    // Rounded up to 8: with 61 bytes of fields, 16 + 61 = 77 gives a body at 80.
    const qsizetype bodyStart = (16 + qsizetype(fieldsLength) + 7) / 8 * 8;
    if (data.size() < bodyStart + qsizetype(bodyLength))
        return message;
    message.length = bodyStart + qsizetype(bodyLength);
    const int type = data[1];
    QByteArray signature;
    const qsizetype fieldsEnd = 16 + qsizetype(fieldsLength);
    for (qsizetype at = 16; at < fieldsEnd;) {
        at = (at + 7) / 8 * 8;
        // Padding may have carried AT past the end; a field needs at least its code, the type's
        // length and the type's NUL.
        if (at + 3 > fieldsEnd)
            break;
        const char code = data[at];
        const int typeLength = quint8(data[at + 1]);
        const QByteArray valueType = data.mid(at + 2, typeLength);
        at += 3 + typeLength;
        if (valueType == "u") {
            at = (at + 3) / 4 * 4;
            if (code == ReplySerial && (type == MethodReturn || type == Error))
                message.replySerial = u32(at).value_or(0);
            at += 4;
        } else if (valueType == "s" || valueType == "o") {
            at = (at + 3) / 4 * 4;
            // A length that cannot be read counts as 0, and AT still moves on, so the loop ends.
            at += 4 + qsizetype(u32(at).value_or(0)) + 1;
        } else if (valueType == "g") {
            // In a message without a body, fieldsEnd may be the end of the data, where data[at]
            // must not be read.
            if (at >= fieldsEnd)
                break;
            const int length = quint8(data[at]);
            if (code == Signature)
                signature = data.mid(at + 1, length);
            at += 1 + length + 1;
        } else {
            break; // no field the bus sends in a reply
        }
    }
    // An error's text is not kept: findSilentBus() takes string 4 as an address, and an empty one
    // means no accessibility bus to ask.
    if (type == MethodReturn && signature.startsWith('s')) {
        const quint32 length = u32(bodyStart).value_or(0);
        // With an empty body, u32() may have read the next message's bytes; this test turns that
        // down, and a length running past the message too.
        if (bodyStart + 4 + qsizetype(length) <= message.length)
            message.string = data.mid(bodyStart + 4, length);
    }
    return message;
}

} // namespace session::dbus
