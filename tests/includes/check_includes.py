#!/usr/bin/env python3
"""Fails unless every file of the given source folders includes what it uses.

include-what-you-use reads each source file of the folders as the build compiles it, with the
header of the same name, and each other header through the file that CMake's header-set check
compiles for it alone (CMAKE_VERIFY_INTERFACE_HEADER_SETS). It is told to keep every include a
file has, so that all it can say is what is missing: a name a file uses but gets only through
some other header, which a newer compiler or Qt may no longer bring. Includes it would remove
pass; its removal advice for Qt is noise, and a header that is included but not needed only costs
build time.

Qt's public headers are the ones without a suffix (<QString>), each including the lower-case one
that holds the code (qstring.h). The mapping from the second to the first is read from the Qt the
build uses, so it fits whichever Qt that is (see qt_mapping). The mapping files given with
--mapping, read first, hold what iwyu's own mappings lack for the C and C++ libraries.

Usage: check_includes.py --iwyu PATH --build-dir DIR --mapping FILE FOLDER...
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

VERIFY_FOLDER = "_verify_interface_header_sets"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:Qt\w+/)?(\w+\.h)[>"]', re.M)
MODULE = re.compile(r"^Qt[A-Z]\w*$")
# Where Qt documents what a header holds, if not under that header's own name.
PREFERRED = {
    "qtmetamacros.h": "QObject",
    "qobjectdefs.h": "QObject",
    "qnamespace.h": "Qt",
    "qstringliteral.h": "QString",
    "qcoreevent.h": "QEvent",
    "qstringfwd.h": "QString",
}
# A class defined in a Qt header, and the bases it names.
CLASS = re.compile(r"^(?:class|struct)\s+(?:Q_\w+_EXPORT\s+)?(Q\w+)\s*(?:final\s*)?(:[^;{]*)?\{",
                   re.M)
BASE = re.compile(r"(?:public|protected|private)\s+(Q\w+)")
# What a header cannot be compiled without, if its own code uses it.
VOCABULARY = {
    "qtmetamacros.h": re.compile(r"\bQ_(OBJECT|GADGET)\b"),
    "qnamespace.h": re.compile(r"\bQt::"),
    "qflags.h": re.compile(r"\bQ_DECLARE_FLAGS\b|\bQFlags<"),
}


def qt_modules(commands):
    """The Qt module folders (.../QtCore) on the include path of any of the commands."""
    folders = set()
    for command in commands:
        for argument in command["arguments"]:
            folder = argument[2:] if argument.startswith("-I") else argument
            if MODULE.match(os.path.basename(folder)) and os.path.isdir(folder):
                folders.add(os.path.normpath(folder))
    return sorted(folders)


def qt_mapping(module_folders):
    """An IWYU mapping: each lower-case Qt header to the public headers that bring it."""
    headers = {}  # lower-case header: its module
    faces = {}  # lower-case header: the public headers that include it
    includers = {}  # lower-case header: the lower-case headers of its module that include it
    texts = {}
    for folder in module_folders:
        module = os.path.basename(folder)
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as file:
                texts[name] = file.read()
            if name.endswith(".h"):
                if not name.endswith("_p.h"):
                    headers[name] = module
                    for header in INCLUDE.findall(texts[name]):
                        includers.setdefault(header, set()).add(name)
            # <QtCore> and <QtCoreDepends> include the whole module: never the header to name.
            elif name.startswith("Q") and name != module and not name.endswith("Depends"):
                for header in INCLUDE.findall(texts[name]):
                    faces.setdefault(header, []).append(name)

    # The header Qt documents a name in first (qstring.h: <QString>, qmath.h: <QtMath>), then the
    # others that include the same file (<QLatin1String>): iwyu names the first, and takes any.
    def in_order(header, names):
        stem = header[:-2]
        names = set(names) | ({PREFERRED[header]} if header in PREFERRED else set())
        return sorted(names, key=lambda n: (PREFERRED.get(header) != n, n.lower() != stem
                                            and "q" + n[2:].lower() != stem, n))

    mapping = {header: in_order(header, names) for header, names in faces.items()}

    # A header with no public name of its own (qaccessible_base.h) is had through the public
    # headers of the headers that include it (<QAccessible>).
    for header in headers:
        if header in faces:
            continue
        seen, reached, queue = {header}, [], [header]
        while queue:
            for includer in sorted(includers.get(queue.pop(0), ())):
                if includer not in seen:
                    seen.add(includer)
                    if includer in faces:
                        reached.extend(mapping[includer])
                    else:
                        queue.append(includer)
        mapping[header] = in_order(header, reached)

    # Qt's vocabulary: a header whose own code uses the meta-object macros, the Qt namespace or
    # QFlags cannot be compiled without them, so it brings them to whoever includes it.
    for header, names in faces.items():
        for vocabulary, use in VOCABULARY.items():
            if header != vocabulary and use.search(texts[header]):
                mapping[vocabulary] = in_order(vocabulary, mapping.get(vocabulary, []) + names)

    # A class's public header brings its base classes, which the class cannot be declared without
    # (<QPushButton> brings QWidget and QObject).
    defined_in, bases = {}, {}
    for header in headers:
        for name, listed in CLASS.findall(texts[header]):
            defined_in[name] = header
            bases[name] = BASE.findall(listed)
    for header, names in faces.items():
        for name in names:
            if defined_in.get(name) != header:
                continue
            seen, queue = set(), list(bases[name])
            while queue:
                base = queue.pop()
                if base in seen or base not in defined_in:
                    continue
                seen.add(base)
                queue.extend(bases[base])
                mapping[defined_in[base]] = in_order(defined_in[base],
                                                     mapping.get(defined_in[base], []) + [name])

    lines = []
    for header, names in mapping.items():
        module = headers.get(header)
        if not module:
            continue
        for spelling in ("<%s>", "<%s/%%s>" % module, '\\"%s\\"', '\\"%s/%%s\\"' % module):
            for name in names:
                lines.append('  { include: ["%s", "private", "<%s>", "public"] },'
                             % (spelling % header, name))
        # A class is named by its own header first, whichever file holds it.
        for name in faces.get(header, ()):
            if defined_in.get(name) != header:
                continue
            for other in [name] + [n for n in names if n != name]:
                lines.append('  { symbol: ["%s", "private", "<%s>", "public"] },' % (name, other))
    return "[\n" + "\n".join(lines) + "\n]\n"


def report(output):
    """The files iwyu reported on, and what each should add."""
    reported, additions = set(), {}
    adding = None
    for line in output.splitlines():
        match = re.match(r"^\((.*) has correct #includes/fwd-decls\)$", line)
        if match:
            reported.add(match.group(1))
            continue
        match = re.match(r"^(.*) should (add|remove) these lines:$", line)
        if match:
            reported.add(match.group(1))
            adding = match.group(1) if match.group(2) == "add" else None
            continue
        if not line.strip() or line.startswith("The full include-list for "):
            adding = None
        elif adding:
            additions.setdefault(adding, set()).add(line.rstrip())
    return reported, additions


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--iwyu", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--mapping", action="append", default=[])
    parser.add_argument("folders", nargs="+")
    arguments = parser.parse_args()

    build = os.path.realpath(arguments.build_dir)
    folders = [os.path.realpath(f) for f in arguments.folders]
    source_root = os.path.commonpath(folders) if len(folders) > 1 else os.path.dirname(folders[0])
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        database = json.load(file)

    # Each folder's source files, and its header-set checks, which CMake puts in the folder's
    # counterpart in the build tree.
    build_folders = [os.path.join(build, os.path.relpath(f, source_root)) for f in folders]
    commands = []
    for entry in database:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        own = any(path.startswith(f + os.sep) for f in folders)
        verify = VERIFY_FOLDER in path and any(path.startswith(f + os.sep) for f in build_folders)
        if own or verify:
            entry["arguments"] = entry.get("arguments") or shlex.split(entry["command"])
            entry["path"] = path
            commands.append(entry)
    if not any(VERIFY_FOLDER in c["path"] for c in commands):
        sys.exit("FAIL: %s has no header-set checks: configure it with "
                 "CMAKE_VERIFY_INTERFACE_HEADER_SETS=ON" % build)
    # A header with a source file of its own is reported with that file, which iwyu reads with
    # it; the header-set check's file is read for the others alone.
    sources = {c["path"] for c in commands if VERIFY_FOLDER not in c["path"]}

    def read_with_its_source(command):
        header = command["path"].split(VERIFY_FOLDER + os.sep, 1)[-1][:-len(".cxx")]
        return os.path.splitext(os.path.join(source_root, header))[0] + ".cpp" in sources

    commands = [c for c in commands
                if VERIFY_FOLDER not in c["path"] or not read_with_its_source(c)]

    with tempfile.TemporaryDirectory() as scratch:
        generated = os.path.join(scratch, "qt.imp")
        with open(generated, "w", encoding="utf-8") as file:
            file.write(qt_mapping(qt_modules(commands)))
        # The project's file first: where a private header has several public ones, iwyu names
        # the first it was given.
        options = []
        for mapping in arguments.mapping + [generated]:
            options += ["-Xiwyu", "--mapping_file=" + os.path.realpath(mapping)]
        options += ["-Xiwyu", "--keep=*", "-Xiwyu", "--max_line_length=100"]

        def run(entry):
            compiler_arguments = entry["arguments"][1:]
            result = subprocess.run([arguments.iwyu] + options + compiler_arguments,
                                    cwd=entry["directory"], capture_output=True, text=True)
            return entry, result

        workers = len(os.sched_getaffinity(0))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            results = list(pool.map(run, commands))

    reported, additions, broken = set(), {}, []
    for entry, result in results:
        output = result.stdout + result.stderr
        if re.search(r"^\S.*: (fatal )?error: ", output, re.M):
            broken.append((entry["path"], output))
            continue
        files, added = report(output)
        reported.update(os.path.realpath(f) for f in files)
        for name, lines in added.items():
            path = os.path.realpath(name)
            # The header-set check's own file includes its header as <walk/Path.h>, which iwyu
            # would spell "walk/Path.h": not a file of the project's.
            if any(path.startswith(f + os.sep) for f in folders):
                additions.setdefault(path, set()).update(lines)

    def shown(path):
        return os.path.relpath(path, source_root)

    failed = False
    for path, output in broken:
        failed = True
        print("FAIL: include-what-you-use could not read %s:\n%s" % (shown(path), output))
    for path in sorted(additions):
        failed = True
        print("FAIL: %s uses what it does not include; it should add:" % shown(path))
        for line in sorted(additions[path]):
            print("    " + line)

    # A file no command reached is a file nobody checked: a header left out of its layer's header
    # set, or a source file built only on another platform, which is said and passed.
    compiled = {c["path"] for c in commands}
    unchecked, elsewhere = [], []
    for folder in folders:
        for directory, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(directory, name)
                if not name.endswith((".h", ".cpp")) or path in reported:
                    continue
                if name.endswith(".cpp") and path not in compiled:
                    elsewhere.append(path)
                else:
                    unchecked.append(path)
    for path in sorted(unchecked):
        failed = True
        print("FAIL: no file that include-what-you-use read reported on %s; a header must be in "
              "its layer's header set" % shown(path))
    if elsewhere:
        print("Not built on this platform, so not checked here: "
              + ", ".join(shown(p) for p in sorted(elsewhere)))
    if failed:
        return 1
    checked = [p for p in reported if any(p.startswith(f + os.sep) for f in folders)]
    print("Every one of the %d files in %s includes what it uses (%d translation units read)"
          % (len(checked), ", ".join(shown(f) for f in folders), len(commands)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
