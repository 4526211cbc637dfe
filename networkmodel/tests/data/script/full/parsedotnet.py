def parse(a): return a
