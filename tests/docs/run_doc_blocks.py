#!/usr/bin/env python3
"""Runs the command blocks of the README and the manuals, as a reader would.

A fenced block opened with ```console is a session: every line that starts
with "$ " is a command (a line that ends in a backslash goes on on the next),
run by bash in a scratch folder that holds build/ (the programs just built,
also first on PATH, so that a manual may name them as installed),
examples/ and tests/data/ of the checkout; the lines after it, up to the next
command or the end of the block, are what it writes (standard output and
standard error together). A line "..." stands for any number of lines, and a
last line "[exit N]" for the exit status it must end with (0 without one).
The blocks of one file run one after another in one folder, so that a block
can read what an earlier one wrote. Blocks of any other kind are shown, not
run.

  run_doc_blocks.py --build BUILD --source SOURCE FILE.md...
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile


def blocks_of(text):
    """The console blocks of a Markdown text: (first line number, lines)."""
    blocks, lines, start, inside = [], [], 0, None
    for number, line in enumerate(text.splitlines(), 1):
        if inside is None:
            if line.startswith("```"):
                inside = line[3:].strip()
                lines, start = [], number + 1
            continue
        if line.startswith("```"):
            if inside == "console":
                blocks.append((start, lines))
            inside = None
            continue
        lines.append(line)
    return blocks


def commands_of(lines):
    """(command, expected lines, exit status) of each "$ " line of a block."""
    commands = []
    for line in lines:
        if line.startswith("$ "):
            commands.append([line[2:], [], 0])
        elif commands and commands[-1][0].endswith("\\") and not commands[-1][1]:
            commands[-1][0] += "\n" + line
        elif commands:
            commands[-1][1].append(line)
        else:
            raise ValueError("output before any command: " + line)
    for command in commands:
        expected = command[1]
        if expected and re.fullmatch(r"\[exit \d+\]", expected[-1]):
            command[2] = int(expected.pop()[6:-1])
    return commands


def matches(expected, written):
    """Whether the written lines are the expected ones, "..." standing for any."""
    if not expected:
        return not written
    if expected[0] == "...":
        return any(matches(expected[1:], written[i:]) for i in range(len(written) + 1))
    return bool(written) and expected[0] == written[0] and matches(expected[1:], written[1:])


def run_file(path, build, source):
    with open(path, encoding="utf-8") as f:
        blocks = blocks_of(f.read())
    faults = 0
    with tempfile.TemporaryDirectory(prefix="varlune-docs-") as folder:
        os.symlink(build, os.path.join(folder, "build"))
        os.symlink(os.path.join(source, "examples"), os.path.join(folder, "examples"))
        os.makedirs(os.path.join(folder, "tests"))
        os.symlink(os.path.join(source, "tests", "data"), os.path.join(folder, "tests", "data"))
        environment = dict(os.environ, PATH=build + os.pathsep + os.environ.get("PATH", ""))
        for start, lines in blocks:
            for command, expected, status in commands_of(lines):
                done = subprocess.run(["bash", "-c", command], cwd=folder, env=environment,
                                      stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
                written = done.stdout.decode("utf-8", "replace").splitlines()
                if done.returncode == status and matches(expected, written):
                    continue
                faults += 1
                print("%s:%d: $ %s\n  exit status %d (wanted %d), wrote:\n%s\n  wanted:\n%s"
                      % (path, start, command, done.returncode, status,
                         "\n".join("    " + line for line in written),
                         "\n".join("    " + line for line in expected)))
    return faults, sum(len(commands_of(lines)) for _, lines in blocks)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("files", nargs="+")
    arguments = parser.parse_args()
    faults = commands = 0
    for path in arguments.files:
        file_faults, file_commands = run_file(path, os.path.abspath(arguments.build),
                                              os.path.abspath(arguments.source))
        faults += file_faults
        commands += file_commands
    print("%d commands run, %d as written" % (commands, commands - faults))
    return 1 if faults or not commands else 0


if __name__ == "__main__":
    sys.exit(main())
