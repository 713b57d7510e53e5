"""Fails when a target of src reads a file of a target that it does not build on, or a logic target links Qt Widgets.

It holds what the compiler itself read against the layers: ninja keeps the headers that each object file was made of,
as the compiler's dependency output named them, in its log `.ninja_deps`, and the check runs as the last step before a
target is linked, when all of its objects are made. So no way of writing an include passes it, and a Qt header counts
as much as one of ours.

The build writes the graph of its targets, one a line: name, kind ("logic", "forms" or "files"), the folder or the files
it is made of, the subfolders and files left out, and what it links, separated by "|" and the lists by ",". A file
belongs to the target with the longest folder that holds it (a target made of named files takes those files first). A
target may read the files of its own target and of every target that it links, directly or through others, and the
headers of the Qt modules that it links so.

    check_includes.py GRAPH PROJECT_FOLDER BUILD_FOLDER TARGET
"""

import os
import re
import struct
import sys

# What each Qt module links of the others, as far as the program uses them.
QT_MODULES = {
    "Core": [],
    "Gui": ["Core"],
    "Widgets": ["Gui"],
    "PrintSupport": ["Widgets"],
    "Charts": ["Widgets"],
    "Test": ["Core"],
    "Xml": ["Core"],
    "Network": ["Core"],
    "Concurrent": ["Core"],
}
QT_HEADER = re.compile(r"/qt6/Qt(\w+)/")


def read_graph(path, project_root):
    targets = {}
    with open(path, encoding="utf-8") as graph:
        for line in graph:
            line = line.rstrip("\n")
            if not line:
                continue
            name, kind, places, excepted, uses = line.split("|")
            places = [os.path.relpath(p, project_root) for p in places.split(",") if p]
            targets[name] = {
                "kind": kind,
                "places": places,
                "excepted": [e for e in excepted.split(",") if e],
                "uses": [u for u in uses.split(",") if u],
            }
    return targets


def owners(targets):
    """The folders and the named files of the targets, with the excepted parts of each folder."""
    folders, files = [], {}
    for name, target in targets.items():
        if target["kind"] == "files":
            for place in target["places"]:
                files[place] = name
        else:
            folder = target["places"][0]
            folders.append((folder, [os.path.join(folder, e) for e in target["excepted"]], name))
    folders.sort(key=lambda entry: len(entry[0]), reverse=True)
    return folders, files


def owner_of(path, folders, files):
    if path in files:
        return files[path]
    for folder, excepted, name in folders:
        if not path.startswith(folder + "/"):
            continue
        if any(path == e or path.startswith(e + "/") for e in excepted):
            continue
        return name
    return None


def built_on(targets, name, path=()):
    """The target with all that it links, directly or through others: targets of the graph and Qt modules."""
    if name in path:
        raise SystemExit("The targets use each other in a circle: " + " -> ".join(path + (name,)))
    reached = {name}
    for used in targets[name]["uses"] if name in targets else []:
        if used in targets:
            reached |= built_on(targets, used, path + (name,))
        elif used.startswith("Qt6::"):
            reached |= qt_modules(used[len("Qt6::"):])
        else:
            reached.add(used)
    return reached


def qt_modules(module):
    reached = {"Qt6::" + module}
    for used in QT_MODULES.get(module, []):
        reached |= qt_modules(used)
    return reached


def read_deps_log(path):
    """Each output of the ninja log with the files that it was last made of, as the log names them."""
    with open(path, "rb") as log:
        data = log.read()
    signature = b"# ninjadeps\n"
    if not data.startswith(signature):
        raise SystemExit(f"{path} is not a ninja dependency log")
    (version,) = struct.unpack_from("<i", data, len(signature))
    if version not in (3, 4):
        raise SystemExit(f"{path}: version {version} of the ninja dependency log is not known")
    stamp = 8 if version == 4 else 4
    position = len(signature) + 4
    names, made_of = [], {}
    # A record that ninja is writing now is left for the next run.
    while position + 4 <= len(data):
        (size,) = struct.unpack_from("<I", data, position)
        position += 4
        is_deps, size = size & 0x80000000, size & 0x7FFFFFFF
        if position + size > len(data):
            break
        record = data[position : position + size]
        position += size
        if is_deps:
            (output,) = struct.unpack_from("<i", record, 0)
            count = (size - 4 - stamp) // 4
            made_of[output] = struct.unpack_from(f"<{count}i", record, 4 + stamp)
        else:
            (checksum,) = struct.unpack_from("<I", record, size - 4)
            if checksum != (~len(names) & 0xFFFFFFFF):
                break
            names.append(record[:-4].rstrip(b"\0").decode("utf-8", "replace"))
    return {
        names[output]: [names[i] for i in inputs if i < len(names)]
        for output, inputs in made_of.items()
        if output < len(names)
    }


def faults_of(target, targets, project_root, build_root, made_of):
    folders, files = owners(targets)
    reached = built_on(targets, target)
    faults = []
    if targets[target]["kind"] == "logic" and "Qt6::Widgets" in reached:
        faults.append(f"{target}: links Qt Widgets, which no logic target may")
    objects = f"CMakeFiles/{target}.dir/"
    for output, inputs in sorted(made_of.items()):
        if not output.startswith(objects) or not output.endswith(".o"):
            continue
        source = output[len(objects) : -len(".o")]
        told = set()  # the first file read of each target or module is told
        for read in inputs:
            full = os.path.normpath(os.path.join(build_root, read))
            qt = QT_HEADER.search(full)
            if qt:
                module = "Qt6::" + qt.group(1)
                if module not in reached and module not in told:
                    told.add(module)
                    faults.append(f"{source}: reads {full} of Qt {qt.group(1)}, which {target} does not link")
                continue
            relative = os.path.relpath(full, project_root)
            if relative.startswith("..") or not relative.startswith("src/"):
                continue
            used = owner_of(relative, folders, files)
            if used is not None and used not in reached and used not in told:
                told.add(used)
                faults.append(f"{source}: reads {relative} of {used}, on which {target} does not build")
    return faults


def main():
    graph, project_root, build_root, target = sys.argv[1:5]
    project_root, build_root = os.path.abspath(project_root), os.path.abspath(build_root)
    targets = read_graph(graph, project_root)
    if target not in targets:
        raise SystemExit(f"{target} is not a target of {graph}")
    log = os.path.join(build_root, ".ninja_deps")
    made_of = read_deps_log(log) if os.path.exists(log) else {}
    faults = faults_of(target, targets, project_root, build_root, made_of)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{target} crosses the layers; declare what it builds on in CMakeLists.txt if the direction is right, "
              "or move the code (see docs/architecture.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
