#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Compiles the Windows resource script with mingw-w64's windres and checks
the compiled resources field by field: the version record, its string table
and translation, the language of every resource, and the icon's images.

usage: check_winres.py WINDRES RC_FILE ICO_FILE
"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
from checks import check, finish  # noqa: E402

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
LANG_JAPANESE = 0x0411
EXPECTED_KEYS = ["CompanyName", "ProductName", "FileVersion", "ProductVersion", "InternalName", "OriginalFilename"]
EXPECTED_ICONS = [(32, 32, 1), (32, 32, 4), (16, 16, 4)]  # width, height, bits per pixel

def align4(n):
    return (n + 3) & ~3


def read_id(buf, off):
    """A resource type or name: 0xFFFF and a number, or a NUL-ended UTF-16 string."""
    (first,) = struct.unpack_from("<H", buf, off)
    if first == 0xFFFF:
        return struct.unpack_from("<H", buf, off + 2)[0], off + 4
    end = off
    while struct.unpack_from("<H", buf, end)[0] != 0:
        end += 2
    return buf[off:end].decode("utf-16-le"), end + 2


def resources(buf):
    off = 0
    while off < len(buf):
        data_size, header_size = struct.unpack_from("<II", buf, off)
        rtype, p = read_id(buf, off + 8)
        name, p = read_id(buf, p)
        p = align4(p)
        _data_version, _flags, language = struct.unpack_from("<IHH", buf, p)
        data = buf[off + header_size: off + header_size + data_size]
        if data_size or rtype:  # the first entry is an empty marker
            yield rtype, name, language, data
        off = align4(off + header_size + data_size)


def version_node(buf, off):
    """One node of a VS_VERSIONINFO tree: (key, value, children, end)."""
    length, value_length, value_type = struct.unpack_from("<HHH", buf, off)
    end = off + length
    key_start = off + 6
    key_end = key_start
    while struct.unpack_from("<H", buf, key_end)[0] != 0:
        key_end += 2
    key = buf[key_start:key_end].decode("utf-16-le")
    p = align4(key_end + 2)
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = buf[p: p + value_bytes]
    p = align4(p + value_bytes)
    children = []
    while p < end:
        child = version_node(buf, p)
        children.append(child)
        p = align4(child[3])
    return key, value, children, end


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def main():
    windres, rc_file, ico_file = sys.argv[1:4]
    with tempfile.NamedTemporaryFile(suffix=".res") as res:
        subprocess.run([windres, "--preprocessor=cpp", "-c", "65001", "-i", rc_file, "-O", "res", "-o", res.name],
                       check=True)
        buf = open(res.name, "rb").read()

    entries = list(resources(buf))
    check(len(entries) > 0, "the script compiles to resources")
    check(all(lang == LANG_JAPANESE for _, _, lang, _ in entries),
          "every resource is in Japanese (0x0411): %s" % sorted({hex(l) for _, _, l, _ in entries}))

    versions = [data for rtype, _, _, data in entries if rtype == RT_VERSION]
    check(len(versions) == 1, "one version record")
    key, fixed, children, _ = version_node(versions[0], 0)
    check(key == "VS_VERSION_INFO", "version record key")
    (signature, _struc, file_ms, file_ls, product_ms, product_ls, flags_mask, flags, file_os, file_type, file_subtype,
     date_ms, date_ls) = struct.unpack("<13I", fixed)
    check(signature == 0xFEEF04BD, "fixed part signature")
    check((file_ms, file_ls) == (0x00010000, 0x00000000), "file version 1.0.0.0")
    check((product_ms, product_ls) == (0x00010000, 0x00000000), "product version 1.0.0.0")
    check(flags == 0, "no file flags (mask %#x)" % flags_mask)
    check(file_type == 1 and file_subtype == 0, "file type is an application (VFT_APP)")
    check(file_os == 0x40004, "file OS is 32-bit Windows NT")
    check(date_ms == 0 and date_ls == 0, "no file date")

    by_key = {c[0]: c for c in children}
    check(sorted(by_key) == ["StringFileInfo", "VarFileInfo"], "StringFileInfo and VarFileInfo, nothing else")
    tables = by_key["StringFileInfo"][2]
    check([t[0] for t in tables] == ["041104B0"], "one string table, keyed 041104B0")
    strings = [(s[0], text(s[1])) for s in tables[0][2]]
    check([k for k, _ in strings] == EXPECTED_KEYS, "the six keys in order: %s" % [k for k, _ in strings])
    values = dict(strings)
    check(values.get("FileVersion") == "1.00" and values.get("ProductVersion") == "1.00",
          "FileVersion and ProductVersion read 1.00")
    check(all(values.get(k) for k in EXPECTED_KEYS), "every string has a value: %s" % values)
    check(values.get("ProductName") == "魔方陣", "ProductName is the Japanese title")
    variables = by_key["VarFileInfo"][2]
    check([v[0] for v in variables] == ["Translation"], "one Translation entry")
    check(struct.unpack("<HH", variables[0][1]) == (0x0411, 1200), "translation pairs 0x0411 with code page 1200")

    groups = [data for rtype, _, _, data in entries if rtype == RT_GROUP_ICON]
    check(len(groups) == 1, "one icon group")
    _reserved, kind, count = struct.unpack_from("<HHH", groups[0], 0)
    check(kind == 1 and count == 3, "the icon has three images")
    images = {name: data for rtype, name, _, data in entries if rtype == RT_ICON}
    seen = []
    for i in range(count):
        width, height, colors, _r, _planes, bits, _size, icon_id = struct.unpack_from("<BBBBHHIH", groups[0], 6 + 14 * i)
        header = struct.unpack_from("<IiiHH", images[icon_id], 0)  # BITMAPINFOHEADER
        check(header[1] == width and header[2] == 2 * height and header[4] == bits,
              "icon image %d: bitmap is %dx%d at %d bits" % (i + 1, width, height, bits))
        check(colors == (1 << bits), "icon image %d: %d colours" % (i + 1, colors))
        seen.append((width, height, bits))
    check(seen == EXPECTED_ICONS, "icon images are 32x32/2, 32x32/16, 16x16/16: %s" % seen)

    ico = open(ico_file, "rb").read()
    _reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    in_file = [struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i) for i in range(count)]
    check([(w, h, b) for w, h, _c, _r, _p, b, _s, _o in in_file] == EXPECTED_ICONS, "the .ico file holds the same three")

    return finish()


if __name__ == "__main__":
    sys.exit(main())
