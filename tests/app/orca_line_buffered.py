"""Runs Orca with its debug file written line by line, so that a check reads every line as soon
as Orca has it; Orca itself writes the file in blocks of several kilobytes, and the last words
it spoke can wait there until it next has much to say.

Usage: orca_line_buffered.py <Orca's options>
"""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = [ORCA] + sys.argv[1:]
runpy.run_path(ORCA, run_name="__main__")
