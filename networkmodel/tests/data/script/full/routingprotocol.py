def GetProtocolNeighbor(a, info, c, d, e, f): return ["n1", 2] if c == 0 else {"k": e, 3: f}
