"""Fails when a file of src includes a file of a target that its own target does not build on.

The build writes the graph of its targets, one a line: name, kind, the folder or the files it is made of, the
subfolders and files left out, and the targets it uses, separated by "|" and the lists by ",". A file belongs to the
target with the longest folder that holds it (a target made of named files takes those files first), and may include
the files of its own target and of every target that its target uses, directly or through others.

An include is found as the compiler finds it: a quoted one first beside the including file, then, like one in angle
brackets, under src, the one folder that the targets add to the search.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def read_graph(path, source_root):
    targets = {}
    with open(path, encoding="utf-8") as graph:
        for line in graph:
            line = line.rstrip("\n")
            if not line:
                continue
            name, kind, places, excepted, uses = line.split("|")
            places = [os.path.relpath(p, source_root) for p in places.split(",") if p]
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


def built_on(targets):
    """Each target with all that it uses, directly or through others."""
    closure = {}

    def visit(name, path):
        if name in closure:
            return closure[name]
        if name in path:
            raise SystemExit("The targets use each other in a circle: " + " -> ".join(path + [name]))
        reached = {name}
        for used in targets[name]["uses"]:
            if used in targets:
                reached |= visit(used, path + [name])
        closure[name] = reached
        return reached

    for name in targets:
        visit(name, [])
    return closure


def resolve(project_root, path, name, quoted):
    """The file of the project that an include in `path` names, relative to the project, or None for one outside."""
    places = [os.path.dirname(path)] if quoted else []
    for place in places + ["src"]:
        candidate = os.path.normpath(os.path.join(place, name))
        if os.path.isfile(os.path.join(project_root, candidate)):
            return None if candidate.startswith("..") else candidate
    return None


def main():
    graph, source_root = sys.argv[1], sys.argv[2]
    project_root = os.path.dirname(os.path.abspath(source_root))
    targets = read_graph(graph, project_root)
    folders, files = owners(targets)
    closure = built_on(targets)

    faults = []
    for folder, _, names in os.walk(source_root):
        for file_name in sorted(names):
            if not file_name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(folder, file_name), project_root)
            owner = owner_of(path, folders, files)
            if owner is None:
                faults.append(f"{path}: belongs to no target")
                continue
            with open(os.path.join(project_root, path), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    found = INCLUDE.match(line)
                    if not found:
                        continue
                    name = found.group(1) or found.group(2)
                    included = resolve(project_root, path, name, quoted=found.group(1) is not None)
                    if included is None:
                        continue
                    used = owner_of(included, folders, files)
                    if used is not None and used not in closure[owner]:
                        faults.append(f"{path}:{number}: includes {name} of {used}, on which {owner} does not build")
    for fault in sorted(faults):
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} includes cross the layers; declare the target in CMakeLists.txt if the direction is "
              "right, or move the code (see docs/architecture.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
