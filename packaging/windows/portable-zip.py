#!/usr/bin/env python3
"""Writes the portable zip of the installed folder: its files under one top folder, in name order,
every entry dated by the release and marked as Windows marks a plain file or folder, so that the
same folder gives the same bytes whenever and wherever it is zipped. (A zip's times have no zone;
they are the release's in UTC, as a tarball's are.)

Usage: portable-zip.py <folder> <top folder name> <release time, seconds since 1970> <zip>
"""
import os
import sys
import time
import zipfile

ARCHIVE = 0x20
DIRECTORY = 0x10


def entry(name, date, attributes):
    info = zipfile.ZipInfo(name, date)
    info.create_system = 0
    info.external_attr = attributes
    return info


def main():
    folder, top, release_time, output = sys.argv[1:5]
    date = time.gmtime(int(release_time))[:6]
    files = []
    folders = set()
    for parent, _, names in os.walk(folder):
        for name in names:
            relative = os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, "/")
            files.append(relative)
            while "/" in relative:
                relative = relative.rsplit("/", 1)[0]
                folders.add(relative)
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr(entry(top + "/", date, DIRECTORY), b"")
        for name in sorted(folders):
            archive.writestr(entry(f"{top}/{name}/", date, DIRECTORY), b"")
        for name in sorted(files):
            with open(os.path.join(folder, name), "rb") as source:
                archive.writestr(entry(f"{top}/{name}", date, ARCHIVE), source.read(),
                                 zipfile.ZIP_DEFLATED, 9)
    os.replace(partial, output)


if __name__ == "__main__":
    main()
