import os

_log = None


def _note(text):
    with open(os.path.join(_log, "pyinit.txt"), "a") as f:
        f.write(text + "\n")


def pythonlib_init(log, debug):
    global _log
    _log = log
    _note("init %s %d" % (log, debug))


def pythonlib_clear():
    _note("clear")
