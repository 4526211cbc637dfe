calls = 0

def testfunc():
    global calls
    calls += 1
