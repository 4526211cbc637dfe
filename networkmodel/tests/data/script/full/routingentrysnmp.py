def get_matched_rte(a, b, c, info, e): return {1: "a", "s": "b", 2: 5}
