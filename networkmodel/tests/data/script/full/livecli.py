def guess(a, b, c): return a if b == 0 else b + c
def processclidata(text, flag): return text * 2 if flag else text
