import json


def exportexcel(rows, path):
    with open(path, "w") as f:
        json.dump(rows, f)

def pythonfunc(a): pass
def customreport(a, b): return None
def orvant_getvalue(a): return str(a * 3)
def isexpanddevice(c): return c
def expanddevice(a, b, c, info, e): return None

def expanddeviceforui(a, b, info, d):
    return [["1", "2", "3", "4"], {"k": [str(i) for i in range(1, 13)], "bad": [1, 2]}]

def getinterfaces(a, info, c):
    return [{"if%d" % i: a} for i in range(c)]
