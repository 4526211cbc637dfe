def OnlyUseSnmp(a, b, c):
    if a < 0:
        raise ValueError("negative device type")
    return a + len(b) + len(c)

def CanNotBackEndParse(a): return a * 2
def ispropertyusesnmp(a): return 0 if a == "no" else "x"
def isusecdp(a, b): return int(b) if b else a
def ismsfc(a, b, c, d): return a
def getshowcmd(a, b, c, d): return "%d %s %s %d" % (a, b, c, d)
def getshowversion(a, b, c): return b
def havemore(a): return 1 if a == "more" else 0
def processmore(a): return a.upper()
def isliveaccess(a, b, c): return int(b) if b else a
def isl2device(a): return a
def isusefix(a): return a
def fixline(line): return line.strip()
