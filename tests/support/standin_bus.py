#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""A stand-in D-Bus bus on a Unix socket, for the checks of a bus that does
not answer. It listens on PATH and then writes one line to standard output.

  silent           accepts connections and never says a word
  no-a11y-answer   a session bus that authenticates, answers Hello and the
                   bus's own questions (org.a11y.Bus has an owner), but
                   never the calls to org.a11y.Bus
  a11y-at ADDRESS  the same, but org.a11y.Bus answers: screen readers are
                   on, and the accessibility bus is at ADDRESS

usage: standin_bus.py PATH MODE [ADDRESS]
"""
import os
import selectors
import socket
import struct
import sys


def align(data, n):
    return data + b"\0" * (-len(data) % n)


def string(data, text):
    data = align(data, 4)
    raw = text.encode()
    return data + struct.pack("<I", len(raw)) + raw + b"\0"


def signature(data, text):
    return data + bytes([len(text)]) + text.encode() + b"\0"


def reply(serial, reply_to, sig="", body=b"", error=None):
    fields = b""
    entries = [(5, "u", reply_to)]
    if error:
        entries.append((4, "s", error))
    if sig:
        entries.append((8, "g", sig))
    for code, kind, value in entries:
        fields = align(fields, 8) + bytes([code])
        fields = signature(fields, kind)
        if kind == "u":
            fields = align(fields, 4) + struct.pack("<I", value)
        elif kind == "g":
            fields = signature(fields, value)
        else:
            fields = string(fields, value)
    head = struct.pack("<BBBBIII", ord("l"), 3 if error else 2, 0, 1, len(body), serial, len(fields))
    return align(head + fields, 8) + body


def parse(data):
    """(length, serial, member, destination) of the first message, or None."""
    if len(data) < 16:
        return None
    order = "<" if data[0:1] == b"l" else ">"
    body_length, serial, fields_length = struct.unpack(order + "III", data[4:16])
    start = 16 + fields_length + (-(16 + fields_length) % 8)
    if len(data) < start + body_length:
        return None
    at, found = 16, {}
    while at < 16 + fields_length:
        at += -at % 8
        code, kind_length = data[at], data[at + 1]
        kind = data[at + 2:at + 2 + kind_length].decode()
        at += 3 + kind_length
        if kind in ("s", "o"):
            at += -at % 4
            (length,) = struct.unpack(order + "I", data[at:at + 4])
            found[code] = data[at + 4:at + 4 + length].decode()
            at += 4 + length + 1
        elif kind == "g":
            at += 1 + data[at] + 1
        else:
            at += -at % 4 + 4
    return start + body_length, serial, found.get(3, ""), found.get(6, "")


def main():
    path, mode = sys.argv[1], sys.argv[2]
    address = sys.argv[3] if len(sys.argv) > 3 else ""
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    if os.path.exists(path):
        os.unlink(path)
    listener.bind(path)
    listener.listen(16)
    print("listening", flush=True)
    chooser = selectors.DefaultSelector()
    chooser.register(listener, selectors.EVENT_READ)
    state = {}  # socket: [bytes in, authenticated, serial]
    while True:
        for key, _ in chooser.select():
            if key.fileobj is listener:
                client, _ = listener.accept()
                chooser.register(client, selectors.EVENT_READ)
                state[client] = [b"", False, 0]
                continue
            client = key.fileobj
            data = client.recv(65536)
            if not data:
                chooser.unregister(client)
                client.close()
                del state[client]
                continue
            if mode == "silent":
                continue
            entry = state[client]
            entry[0] += data
            out = b""
            while not entry[1] and b"\r\n" in entry[0]:
                line, entry[0] = entry[0].split(b"\r\n", 1)
                line = line.lstrip(b"\0")
                if line.startswith(b"AUTH"):
                    out += b"OK 0123456789abcdef0123456789abcdef\r\n"
                elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                    out += b"AGREE_UNIX_FD\r\n"
                elif line.startswith(b"BEGIN"):
                    entry[1] = True
                else:
                    out += b"ERROR\r\n"
            while entry[1]:
                message = parse(entry[0])
                if message is None:
                    break
                length, serial, member, destination = message
                entry[0] = entry[0][length:]
                entry[2] += 1
                if destination == "org.a11y.Bus":
                    if mode == "no-a11y-answer":
                        continue
                    if member == "GetAddress":
                        out += reply(entry[2], serial, "s", string(b"", address))
                    else:  # a property of org.a11y.Status: on
                        out += reply(entry[2], serial, "v", struct.pack("<BcBxI", 1, b"b", 0, 1))
                elif member == "Hello":
                    out += reply(entry[2], serial, "s", string(b"", ":1.%d" % client.fileno()))
                elif member == "NameHasOwner":
                    out += reply(entry[2], serial, "b", struct.pack("<I", 1))
                elif member in ("AddMatch", "RemoveMatch"):
                    out += reply(entry[2], serial)
                else:
                    out += reply(entry[2], serial, error="org.freedesktop.DBus.Error.UnknownMethod")
            if out:
                client.sendall(out)


if __name__ == "__main__":
    main()
