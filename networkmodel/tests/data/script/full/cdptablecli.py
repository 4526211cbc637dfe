def parsecdptable(a, b, c, d, e): return "%s%s%d" % (a, b, c + d + e)
