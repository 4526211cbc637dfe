def SnmpGetFuncname(a, b, c): return b + c
