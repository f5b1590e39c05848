#!/usr/bin/env python3
"""The layers of src/, checked from the #include lines.

Each folder may include only the folders its row allows (and, for the few
headers named, only those of a folder); and no file may reach itself through
includes, a header and its source counted as one unit. Run with the source
tree's root as the only argument, or with --self-test, which checks that a
planted upward include and a planted circle are both refused.
"""
import os
import re
import sys
import tempfile

# folder -> (folders it may include whole, {folder: headers it may include})
RULES = {
    "platform": ({"platform"}, {}),
    "core": ({"core", "platform"}, {}),
    # The screen's operations take the game's whole record (game_state.h,
    # composed of the modules' records), draw the board's kept picture and
    # its barriers, and a frame keeps the board it shows.
    "present": ({"present", "core", "platform"},
                {"arena": {"arena_records.h", "board_layer.h", "barriers.h"},
                 "game": {"game_state.h"}}),
    # The modules own their records (<module>/*_records.h) and take another's
    # only where an operation of theirs does: the safety check tests the
    # barriers and the rival and sends the rival back to waiting; the food
    # keeps off the barriers.
    "snake": ({"snake", "core", "platform"},
              {"arena": {"arena_records.h", "barriers.h"},
               "rival": {"rival_records.h", "spawn.h"},
               "present": {"balls.h"}}),
    # The board shows the player's figures.
    "arena": ({"arena", "core", "platform"},
              {"snake": {"snake_records.h"}, "present": {"balls.h"}}),
    # The rival hunts the food round the barriers, moves the food when its
    # head is in the food's column, and spawns clear of the snake.
    "rival": ({"rival", "core", "platform"},
              {"arena": {"arena_records.h", "barriers.h"},
               "snake": {"snake_records.h", "food.h"},
               "present": {"balls.h"}}),
    # A bullet starts at the snake's head, and a hit retires the rival.
    "bullets": ({"bullets", "core", "platform"},
                {"snake": {"snake_records.h"},
                 "rival": {"rival_records.h", "spawn.h"},
                 "present": {"balls.h"}}),
    "game": ({"game", "present", "snake", "arena", "rival", "bullets", "core", "platform"}, {}),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def includes_of(src):
    """{'folder/file': ['folder/header', ...]} for every file under src."""
    found = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                found[folder + "/" + name] = [m.group(1) for m in map(INCLUDE.match, f) if m]
    return found


def unit(path):
    return os.path.splitext(path)[0]


def faults(src):
    found = includes_of(src)
    out = []
    for name, headers in found.items():
        folder = name.split("/")[0]
        if folder not in RULES:
            out.append(f"{name}: the folder src/{folder} has no row in the include rule")
            continue
        whole, some = RULES[folder]
        for header in headers:
            parts = header.split("/")
            if len(parts) != 2:
                out.append(f"{name}: includes \"{header}\", which names no folder of src")
                continue
            other, file = parts
            if other in whole or file in some.get(other, set()):
                continue
            out.append(f"{name}: src/{folder} may not include \"{header}\"")
    # Circles between units (a header and its source together).
    edges = {}
    for name, headers in found.items():
        edges.setdefault(unit(name), set()).update(unit(h) for h in headers if unit(h) != unit(name))
    state = {}
    stack = []

    def visit(u):
        state[u] = "open"
        stack.append(u)
        for v in sorted(edges.get(u, ())):
            if state.get(v) == "open":
                out.append("an include circle: " + " -> ".join(stack[stack.index(v):] + [v]))
            elif v not in state:
                visit(v)
        stack.pop()
        state[u] = "done"

    for u in sorted(edges):
        if u not in state:
            visit(u)
    return out


def self_test():
    with tempfile.TemporaryDirectory() as top:
        def write(path, *lines):
            os.makedirs(os.path.dirname(os.path.join(top, path)), exist_ok=True)
            with open(os.path.join(top, path), "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{h}"\n' for h in lines))
        write("core/state.h")
        write("game/main.cpp", "core/state.h", "game/loop.h")
        write("game/loop.h", "core/state.h")
        if faults(top):
            return "a clean tree was refused: " + "; ".join(faults(top))
        write("core/state.cpp", "core/state.h", "game/loop.h")
        if not any("may not include" in f for f in faults(top)):
            return "an include of game/ from core/ was let through"
        write("core/state.cpp", "core/state.h")
        write("game/loop.cpp", "game/main.h")
        write("game/main.h", "game/loop.h")
        if not any("circle" in f for f in faults(top)):
            return "a circle between game/loop and game/main was let through"
    return None


def main():
    if sys.argv[1:] == ["--self-test"]:
        fault = self_test()
        print(fault or "the include rule refuses an upward include and a circle")
        return 1 if fault else 0
    found = faults(os.path.join(sys.argv[1], "src"))
    for f in found:
        print(f)
    print(f"include rule: {len(found)} faults")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
