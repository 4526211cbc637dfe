import sys


class _Swapped:
    def text(self, a):
        return a


# The module puts an object of its own in its place, as some script packages do.
sys.modules[__name__] = _Swapped()
