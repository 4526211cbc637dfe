"""Reference answers for the k-shortest-walks search, computed with networkx.

Usage: graphpath_networkx_reference.py GRAPHS OUT

GRAPHS holds blocks "graph", "from NAME", "to NAME", "limit N", "node NAME"..., "edge A B"... (one line per
edge of the multigraph), "end". For each block OUT gets "graph", "shortest N" (-1 when unreachable), for every
length below the limit "walks LENGTH COUNT" (walks from start to end in the multigraph), for every simple path
shorter than the limit "simple NAME...", then "end". OUT holds only "no-networkx" when networkx is missing.
"""

import sys


def read_blocks(path):
    blocks, block = [], None
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "graph":
                block = {"nodes": [], "edges": []}
            elif words[0] == "end":
                blocks.append(block)
            elif words[0] in ("from", "to"):
                block[words[0]] = words[1]
            elif words[0] == "limit":
                block["limit"] = int(words[1])
            elif words[0] == "node":
                block["nodes"].append(words[1])
            elif words[0] == "edge":
                block["edges"].append((words[1], words[2]))
    return blocks


def answer(nx, block, out):
    multi = nx.MultiGraph()
    multi.add_nodes_from(block["nodes"])
    multi.add_edges_from(block["edges"])
    source, target, limit = block["from"], block["to"], block["limit"]
    out.write("graph\n")
    try:
        shortest = nx.shortest_path_length(multi, source, target)
    except nx.NetworkXNoPath:
        shortest = -1
    out.write(f"shortest {shortest}\n")
    # Walk counts by dynamic programming over the multigraph's edge multiplicities.
    counts = {n: 0 for n in multi.nodes}
    counts[source] = 1
    for length in range(1, limit):
        step = {n: 0 for n in multi.nodes}
        for u, c in counts.items():
            if c:
                for v in multi.neighbors(u):
                    step[v] += c * multi.number_of_edges(u, v)
        counts = step
        out.write(f"walks {length} {counts[target]}\n")
    if shortest >= 0:
        for path in nx.shortest_simple_paths(nx.Graph(multi), source, target):
            if len(path) - 1 >= limit:
                break
            out.write("simple " + " ".join(path) + "\n")
    out.write("end\n")


def main():
    graphs, result = sys.argv[1], sys.argv[2]
    try:
        import networkx as nx
    except ImportError:
        with open(result, "w", encoding="utf-8") as out:
            out.write("no-networkx\n")
        return
    with open(result, "w", encoding="utf-8") as out:
        for block in read_blocks(graphs):
            answer(nx, block, out)


main()
