def GetCDPTable(a, b, c, d): return {"x": a + b, "n": 1}
def GetCdpTableViaSnmpFull(a, b, info, d, e): return a if d == 0 else [b, "x"]
