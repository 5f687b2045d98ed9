#!/usr/bin/env python3
"""What a Windows program file (PE) carries beside its code: prints "<symbols> <section>
<section>...", the count of its COFF symbol table's entries and its sections' names, the long
ones (.debug_info, ...) read from the string table after the symbols, where GNU ld keeps them.

Usage: pe_sections.py <file.exe or .dll>
"""
import struct
import sys


def describe(path):
    with open(path, "rb") as source:
        data = source.read()
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        raise SystemExit(f"{path}: not a PE file")
    _, sections, _, table, symbols, optional_size, _ = struct.unpack_from("<HHIIIHH", data, header + 4)
    strings = table + 18 * symbols
    first = header + 24 + optional_size
    names = []
    for index in range(sections):
        name = data[first + 40 * index:first + 40 * index + 8].rstrip(b"\0").decode("ascii", "replace")
        if name.startswith("/") and table:
            start = strings + int(name[1:])
            name = data[start:data.index(b"\0", start)].decode("ascii", "replace")
        names.append(name)
    return f"{symbols} {' '.join(names)}"


def main():
    print(describe(sys.argv[1]))


if __name__ == "__main__":
    main()
