import ctypes
import sys


class Snmpv3(ctypes.Structure):
    _fields_ = [("n1", ctypes.c_int32), ("n2", ctypes.c_int32), ("n3", ctypes.c_int32),
                ("t1", ctypes.c_char * 128), ("t2", ctypes.c_char * 128), ("t3", ctypes.c_char * 128)]


class RoInfo(ctypes.Structure):
    _fields_ = [("reserved", ctypes.c_char * 32), ("community", ctypes.c_char * 128), ("port", ctypes.c_int32),
                ("reserved2", ctypes.c_char * 8), ("version", ctypes.c_int32), ("v3", Snmpv3)]


def readinfo(a, b, c, info, d):
    r = RoInfo.from_address(info)
    return "%s:%d:v%d:%s:%d" % (r.community.decode(), r.port, r.version, r.v3.t1.decode(), r.v3.n2)


def getconfig(a, b, c, info, d):
    return {0: "cfg " + a, 1: ["first", "x"], 2: None, 3: [], 4: [5]}[b]


def getcdp(a, b, info, d):
    return {0: {"k": "v", 1: 2}, 1: "msg", 2: None}[b]


def rt(a, b):
    return {a: b, "num": 1, 2: "x"}


def text(a):
    return {"long": "\u00e9" * 3000, "utf8": "gr\u00fc\u00dfe", "bytes": b"raw", "none": None}.get(a, a)


def textstr(a):
    r = text(a)
    return r if isinstance(r, str) else None


def pathcount(folder):
    return str(sys.path.count(folder))


def firstpaths(a):
    return "|".join(sys.path)


def property(a, d):
    global seen
    seen = dict(d)


def seenprops(a):
    return ",".join("%s=%s" % kv for kv in sorted(seen.items()))


def leave(a):
    sys.exit(int(a) if a.isdigit() else a)


def sethook(a):
    def hook(kind, value, traceback):
        sys.stderr.write("hooked %s\n" % value)
        if a != "log":
            sys.exit(3)
    sys.excepthook = hook
    return a


def load(a):
    __import__(a)
    return a
