#!/usr/bin/env python3
"""The layering check: every #include of every folder against what the folder's target links.

Usage: check_layering.py LAYERS_TXT SOURCE_DIR
       check_layering.py --self-test

LAYERS_TXT is written by cmake/KvTargets.cmake (kv_write_layers) from the kv_library, kv_tests and
kv_layer calls, so the allowed dependencies are the link lists themselves:
  target NAME FOLDER DECLARED_IN DEPS...
  forbid NAME DECLARED_IN TARGETS... | WHY

Rules, each failure printed as "file: #include ...: rule":
  - a file belongs to the target named for the file itself (one-file programs: fuzz targets,
    benchmarks), else to the target of its folder (a folder without a target of its own belongs to
    the nearest parent folder that has one); it may include files of that target and of every target
    the target links, directly or through other targets;
  - project headers count whether included with quotes or angle brackets; a quoted include, or an
    angled one that names a project folder, that matches no file of the tree fails;
  - a test helper under tests/X counts as a file of X's target;
  - platform headers (SDL, SDL_mixer, OpenGL) are only seen by a target that links the platform library
    itself: including them, or a project header that pulls them in, anywhere else fails;
  - "forbid" lines name targets that a target neither links nor includes, whatever its link list says.
"""

import os
import re
import sys
import tempfile

# Outside headers and the imported target that brings each. Platform libraries must be linked directly.
EXTERNAL = [
    (re.compile(r'^SDL_mixer\.h$'), 'SDL2_mixer::SDL2_mixer', True),
    (re.compile(r'^(SDL2/|SDL\.h$|SDL_)'), 'SDL2::SDL2', True),
    (re.compile(r'^(epoxy/|GL/|GLES)'), 'PkgConfig::EPOXY', True),
    (re.compile(r'^IL/'), 'DevIL::IL', False),
    (re.compile(r'^tinyxml2\.h$'), 'tinyxml2::tinyxml2', False),
    (re.compile(r'^zlib\.h$'), 'ZLIB::ZLIB', False),
    (re.compile(r'^utf8(\.h$|/)'), 'utf8cpp', False),
]
TEST_ONLY = re.compile(r'^(gtest|gmock)/')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_EXT = ('.h', '.hpp', '.inl', '.cpp', '.cc')
SCANNED_ROOTS = ('Quorrel', 'Src', 'tests', 'bench')
# Angled includes starting with these name project files.
PROJECT_PREFIXES = ('Quorrel/', 'td/', 'Src/', 'tests/', 'bench/')


class Target:
    def __init__(self, name, folder, declared, deps):
        self.name = name
        self.folder = folder
        self.declared = declared
        self.deps = deps
        self.forbids = []  # (targets, why, declared)


def read_layers(path):
    targets = {}
    forbids = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == 'target':
                targets[words[1]] = Target(words[1], os.path.normpath(words[2]), words[3], words[4:])
            elif words[0] == 'forbid':
                head, _, why = line.partition('|')
                parts = head.split()
                forbids.append((parts[1], parts[2], parts[3:], why.strip()))
    for name, declared, banned, why in forbids:
        if name in targets:
            targets[name].forbids.append((banned, why, declared))
    return targets


def closure(targets, name):
    seen = []
    stack = [name]
    while stack:
        current = stack.pop()
        if current in seen:
            continue
        seen.append(current)
        if current in targets:
            stack.extend(reversed(targets[current].deps))
    return seen


class Checker:
    def __init__(self, targets, root):
        self.targets = targets
        self.root = root
        self.by_folder = {t.folder: t for t in targets.values()}
        self.closures = {name: closure(targets, name) for name in targets}
        self.includes = {}
        self.failures = []

    def owner(self, rel):
        """The target a file belongs to: its own, its folder's, or the nearest parent folder's."""
        if rel in self.by_folder:
            return self.by_folder[rel]
        folder = os.path.dirname(rel)
        while True:
            if folder in self.by_folder:
                return self.by_folder[folder]
            if not folder or folder == '.':
                return self.by_folder.get('.')
            folder = os.path.dirname(folder)

    def layer(self, rel):
        """The library a file counts for: test helpers count for the library they test."""
        if rel.startswith('tests/'):
            mirrored = self.owner(rel[len('tests/'):])
            if mirrored is not None and not mirrored.folder.startswith('tests'):
                return mirrored
        return self.owner(rel)

    def resolve(self, including, name, angled=False):
        bases = ('', 'Src') if angled else (os.path.dirname(including), '', 'Src')
        for base in bases:
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(os.path.join(self.root, candidate)):
                return candidate
        return None

    def parse(self, rel):
        if rel not in self.includes:
            found = []
            try:
                with open(os.path.join(self.root, rel), encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            found.append((number, m.group(1) == '<', m.group(2)))
            except OSError:
                pass
            self.includes[rel] = found
        return self.includes[rel]

    def platform_headers(self, rel, seen=None):
        """Platform headers a project file reaches, directly or through project headers: {header: via}."""
        if seen is None:
            seen = set()
        if rel in seen:
            return {}
        seen.add(rel)
        reached = {}
        for _, angled, name in self.parse(rel):
            external = match_external(name)
            if external and external[1]:
                reached.setdefault(name, external[0])
                continue
            target = self.resolve(rel, name, angled)
            if target:
                for header, lib in self.platform_headers(target, seen).items():
                    reached.setdefault(header, lib)
        return reached

    def fail(self, rel, number, include, rule):
        self.failures.append(f'{rel}:{number}: #include {include}: {rule}')

    def describe(self, target):
        allowed = ', '.join(self.closures[target.name])
        return (f'{target.name} ({target.folder}) may include only what it links: {allowed} '
                f'(link list in {target.declared})')

    def check_forbidden_links(self):
        for target in self.targets.values():
            for banned, why, declared in target.forbids:
                for name in banned:
                    if name in self.closures[target.name][1:]:
                        self.failures.append(
                            f'{target.declared}: {target.name} links {name}: rule in {declared}: '
                            f'{target.name} uses nothing of {", ".join(banned)} ({why})')

    def check_file(self, rel):
        target = self.owner(rel)
        if target is None:
            return
        allowed = self.closures[target.name]
        is_test = target.folder.startswith('tests')
        for number, angled, name in self.parse(rel):
            shown = f'<{name}>' if angled else f'"{name}"'
            external = match_external(name)
            if external:
                lib, direct = external
                if lib not in (target.deps if direct else allowed):
                    how = 'links it itself' if direct else 'links it'
                    self.fail(rel, number, shown,
                              f'only a target that {how} includes {lib} headers; {target.name} '
                              f'links {", ".join(target.deps) or "nothing"} ({target.declared})')
                continue
            if TEST_ONLY.match(name):
                if not is_test:
                    self.fail(rel, number, shown, f'test frameworks belong to tests, not to {target.name}')
                continue
            included = self.resolve(rel, name, angled)
            if included is None:
                if not angled or name.startswith(PROJECT_PREFIXES):
                    self.fail(rel, number, shown, 'no file of the tree has this name')
                continue
            layer = self.layer(included)
            if layer is None:
                continue
            for banned, why, declared in target.forbids:
                if layer.name in banned:
                    self.fail(rel, number, shown,
                              f'rule in {declared}: {target.name} includes nothing of {", ".join(banned)} ({why})')
                    break
            else:
                if layer.name not in allowed:
                    self.fail(rel, number, shown, f'{layer.name} is not linked: ' + self.describe(target))
                    continue
            # A project header may still drag in a platform header the target does not link.
            for header, lib in sorted(self.platform_headers(included).items()):
                if lib not in target.deps:
                    self.fail(rel, number, shown,
                              f'pulls in <{header}>: only a target that links {lib} itself sees its headers; '
                              f'{target.name} links {", ".join(target.deps) or "nothing"} ({target.declared})')

    def run(self):
        self.check_forbidden_links()
        for top in SCANNED_ROOTS:
            for folder, dirs, files in os.walk(os.path.join(self.root, top)):
                dirs.sort()
                for file in sorted(files):
                    if file.endswith(SOURCE_EXT):
                        self.check_file(os.path.relpath(os.path.join(folder, file), self.root))
        return self.failures


def match_external(name):
    for pattern, lib, direct in EXTERNAL:
        if pattern.match(name):
            return lib, direct
    return None


def check(layers, root):
    failures = Checker(read_layers(layers), root).run()
    for failure in failures:
        print(failure)
    if failures:
        print(f'{len(failures)} include(s) break the layering')
        return 1
    print('layering: every include follows the link lists')
    return 0


def self_test():
    """A small tree with one include of each wrong kind: each must be reported, and only those."""
    files = {
        'Quorrel/Core/Base/Log.h': '#pragma once\n',
        'Quorrel/Core/Render/Render.h': '#include "Quorrel/Core/Base/Log.h"\n',
        'Quorrel/Core/Render/GL/RenderGL.h': '#include <epoxy/gl.h>\n#include "Quorrel/Core/Render/Render.h"\n',
        'Quorrel/Framework/App.cpp': '#include "Quorrel/Core/Render/GL/RenderGL.h"\n',
        'Src/td/Sim/Level.cpp': '#include "td/Data/Sheet.h"\n#include "Quorrel/Core/Render/Render.h"\n'
                                '#include <vector>\n',
        'Src/td/Data/Sheet.h': '#include "Quorrel/Core/Base/Log.h"\n#include <SDL.h>\n',
        'tests/Quorrel/Core/Base/log_test.cpp': '#include <gtest/gtest.h>\n#include "td/Data/Sheet.h"\n',
        'Src/td/Sim/Angled.cpp': '#include <Quorrel/Core/Render/Render.h>\n#include "td/Sim/Gone.h"\n'
                                 '#include <td/Sim/Gone.h>\n#include <map>\n',
        'tests/fuzz/fuzz_sheet.cpp': '#include "td/Data/Rows.h"\n#include "td/Sim/Level.h"\n',
        'Src/td/Data/Rows.h': '#pragma once\n',
        'Src/td/Sim/Level.h': '#pragma once\n',
    }
    layers = '\n'.join([
        'target qr_base Quorrel/Core/Base Quorrel/CMakeLists.txt',
        'target qr_render Quorrel/Core/Render Quorrel/CMakeLists.txt qr_base',
        'target qr_render_gl Quorrel/Core/Render/GL Quorrel/CMakeLists.txt qr_render PkgConfig::EPOXY',
        'target qr_framework Quorrel/Framework Quorrel/CMakeLists.txt qr_render_gl',
        'target td_data Src/td/Data Src/CMakeLists.txt qr_base',
        'target td_sim Src/td/Sim Src/CMakeLists.txt td_data',
        'target test_base tests/Quorrel/Core/Base tests/CMakeLists.txt qr_base',
        'target fuzz_sheet tests/fuzz/fuzz_sheet.cpp tests/fuzz/CMakeLists.txt td_data',
        'forbid td_sim Src/CMakeLists.txt qr_render | runs without a renderer',
    ]) + '\n'
    expected = [
        'Quorrel/Framework/App.cpp:1: #include "Quorrel/Core/Render/GL/RenderGL.h": pulls in <epoxy/gl.h>',
        'Src/td/Data/Sheet.h:2: #include <SDL.h>: only a target that links it itself includes SDL2::SDL2',
        'Src/td/Sim/Level.cpp:1: #include "td/Data/Sheet.h": pulls in <SDL.h>',
        'Src/td/Sim/Level.cpp:2: #include "Quorrel/Core/Render/Render.h": rule in Src/CMakeLists.txt: td_sim '
        'includes nothing of qr_render (runs without a renderer)',
        'tests/Quorrel/Core/Base/log_test.cpp:2: #include "td/Data/Sheet.h": td_data is not linked',
        'Src/td/Sim/Angled.cpp:1: #include <Quorrel/Core/Render/Render.h>: rule in Src/CMakeLists.txt',
        'Src/td/Sim/Angled.cpp:2: #include "td/Sim/Gone.h": no file of the tree has this name',
        'Src/td/Sim/Angled.cpp:3: #include <td/Sim/Gone.h>: no file of the tree has this name',
        'tests/fuzz/fuzz_sheet.cpp:2: #include "td/Sim/Level.h": td_sim is not linked',
    ]
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), 'w', encoding='utf-8') as f:
                f.write(text)
        with open(os.path.join(root, 'layers.txt'), 'w', encoding='utf-8') as f:
            f.write(layers)
        failures = Checker(read_layers(os.path.join(root, 'layers.txt')), root).run()
    missing = [e for e in expected if not any(f.startswith(e) for f in failures)]
    extra = [f for f in failures if not any(f.startswith(e) for e in expected)]
    for line in missing:
        print('not reported:', line)
    for line in extra:
        print('reported wrongly:', line)
    if missing or extra:
        return 1
    print('layering self-test: every wrong include of the sample tree is reported')
    return 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--self-test']:
        sys.exit(self_test())
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1], sys.argv[2]))
