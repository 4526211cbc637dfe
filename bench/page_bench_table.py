#!/usr/bin/env python3
"""Prints the size-growth figures of page benchmark JSON reports as one Markdown table.

    page_bench_table.py REPORT.json...

A figure is a group of counters "<figure>:ms_5000", "<figure>:ms_50000", "<figure>:ratio" and
"<figure>:bound" (bench/size_pair.h); a comparison of two figures has only the ratio and the bound. Each is
read from the report's median aggregate, or from its single run when it ran once.
"""
import json
import sys


def fmt_ms(ms):
    if ms is None:
        return "—"
    if ms >= 1000:
        return f"{ms / 1000:.2f} s"
    if ms >= 1:
        return f"{ms:.2f} ms"
    if ms >= 0.001:
        return f"{ms * 1000:.1f} µs"
    return f"{ms * 1e6:.0f} ns"


def runs_of(report):
    medians = [b for b in report["benchmarks"] if b.get("aggregate_name") == "median"]
    if medians:
        return [(b, "median of %d" % b.get("repetitions", 0)) for b in medians]
    return [(b, "1 run") for b in report["benchmarks"] if b.get("run_type", "iteration") == "iteration"]


def main(paths):
    rows = []
    for path in paths:
        try:
            with open(path) as f:
                report = json.load(f)
        except (OSError, ValueError) as error:
            print(f"{path}: {error}", file=sys.stderr)  # a run still writing it, or one that failed
            continue
        for bench, how in runs_of(report):
            figures = {}
            for key, value in bench.items():
                if ":" in key and isinstance(value, (int, float)):
                    figure, field = key.rsplit(":", 1)
                    figures.setdefault(figure, {})[field] = value
            for figure, fields in sorted(figures.items()):
                if "ratio" not in fields or "bound" not in fields:
                    continue
                ratio, bound = fields["ratio"], fields["bound"]
                rows.append((figure, fmt_ms(fields.get("ms_5000")), fmt_ms(fields.get("ms_50000")),
                             f"{ratio:.2f}", f"≤ {bound:g}", "pass" if ratio <= bound else "FAIL", how))
    print("| operation | 5,000 | 50,000 | ratio | bound | result | figure |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
