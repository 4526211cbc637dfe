def getroutecount(a, b): return a + len(b)
