def getparsecmd(a, b, c, d, e): return ["show ver", 1, "show run " + a]
def parseproperty(a, b, c, d, e, info, g, h, values): return len(values) if values.get("k1") == "v1" else 0
