def parsedata(a, b, c, d, e): return "" if a == "empty" else "%s|%s|%d|%d|%d" % (a, b, c, d, e)
def parsedataex(a, b, c, d, e): return "%s|%s|%s|%d|%d" % (a, b, c, d, e)
