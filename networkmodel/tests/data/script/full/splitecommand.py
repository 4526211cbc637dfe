def getcommand(a):
    return [["show a", 1], ["", 2], ["show b", "x"], ["show c", 3], "junk", ["d"], ["show n", -1]]
