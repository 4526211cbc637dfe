def getroutecount(a, b): return int(b) if b.isdigit() else a + len(b)
