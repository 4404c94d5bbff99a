#!/usr/bin/env python3
"""Prints bench/run-qt's table from its JSON lines: the median and the range (min-max) of the
runs of every figure, each figure's limit, and for the load and its stages the growth from one
size to the next (ten times the sentences): the ratio of the medians, and the range of the
rounds' own ratios (the k-th run of one size against the k-th of the size before: run-qt runs
every size once a round), against the limit of 10.5.
"""
import json
import statistics
import sys

SIZES = [1000, 10000, 100000]
# (key, label, unit, limit at 100k or None, ratio limit or None)
LOAD = [
    ("load_ms", "load: Init to the lesson drawn", "ms", 1000.0, 10.5),
    ("parse_ms", "  stage: parse the script", "ms", None, 10.5),
    ("build_ms", "  stage: build the 3 rich texts", "ms", None, 10.5),
    ("set_ms", "  stage: SetRichText x3 (readers started)", "ms", None, 10.5),
    ("read_ms", "  stage: the readers waited for", "ms", None, 10.5),
    ("locate_ms", "  stage: locate the sentences", "ms", None, 10.5),
    ("pages_ms", "  stage: print text + See-All pages", "ms", None, 10.5),
    ("load_gap_ms", "longest time without an event-loop turn", "ms", 100.0, None),
    ("peak_mib", "peak memory (VmHWM) after the load", "MiB", 400.0, None),
]
INTERACTION = [
    ("first_click_ms", "first sentence click, to its highlight", "ms", 50.0),
    ("signal_ms", "a signal's work, drawn (median of 9)", "ms", 2.0),
    ("seeall_ms", "See All pressed, to the boxes drawn", "ms", 300.0),
    ("page_turn_ms", "See-All page turn (median of 20)", "ms", 16.0),
    ("page_turn_max_ms", "See-All page turn (slowest of 20)", "ms", 16.0),
]


def main():
    by_size = {}
    extra = {}
    with open(sys.argv[1]) as f:
        for line in f:
            line = line.strip()
            if not line.startswith("{"):
                continue
            row = json.loads(line)
            n = row.pop("sentences", None)
            for key, value in row.items():
                if n is None:
                    extra.setdefault(key, []).append(value)
                else:
                    by_size.setdefault(n, {}).setdefault(key, []).append(value)

    failed = []

    def med(values):
        return statistics.median(values) if values else None

    def cell(values):
        if not values:
            return f"{'-':>24}"
        return f"{med(values):>9.2f} ({min(values):.1f}-{max(values):.1f})".rjust(24)

    # The growth to size n from the size before: the ratio of the medians, and the range of the
    # ratios round by round.
    def growth(key, n, previous_n):
        now = by_size.get(n, {}).get(key, [])
        before = by_size.get(previous_n, {}).get(key, [])
        if not now or not before or med(before) <= 0:
            return None
        rounds = [a / b for a, b in zip(now, before) if b > 0]
        return med(now) / med(before), min(rounds), max(rounds)

    mpv = med(extra.get("mpv_ms", []))
    print()
    print(f"| {'figure':<44} | {'size':>5} | {'median (min-max)':>24} | "
          f"{'growth (min-max)':>20} | {'limit':>14} | ok  |")
    print(f"|{'-' * 46}|{'-' * 7}|{'-' * 26}|{'-' * 22}|{'-' * 16}|-----|")
    for key, label, unit, limit, ratio_limit in LOAD:
        previous_n = None
        for n in SIZES:
            values = by_size.get(n, {}).get(key, [])
            m = med(values)
            ratio = lim = ok = ""
            g = growth(key, n, previous_n) if ratio_limit and previous_n else None
            if g:
                r, low, high = g
                ratio, lim = f"x{r:.2f} ({low:.1f}-{high:.1f})", f"x{ratio_limit}"
                ok = "yes" if r <= ratio_limit else "NO"
                if r > ratio_limit:
                    failed.append(f"{key} growth to {n // 1000}k")
            if limit is not None and m is not None and (n == 100000 or key == "load_gap_ms"):
                bound = limit
                if key == "load_ms" and mpv:
                    bound = min(limit, 1.5 * mpv)
                good = m <= bound
                lim = f"{lim}, {bound:.0f} {unit}" if lim else f"{bound:.0f} {unit}"
                ok = "yes" if good and ok != "NO" else "NO"
                if not good:
                    failed.append(f"{key} at {n // 1000}k")
            print(f"| {label:<44} | {n // 1000:>4}k | {cell(values)} | {ratio:>20} | {lim:>14} | "
                  f"{ok:<3} |")
            previous_n = n
    for key, label, unit, limit in INTERACTION:
        for n in SIZES:
            values = by_size.get(n, {}).get(key, [])
            m = med(values)
            lim = ok = ""
            if n == 100000 and m is not None:
                lim = f"{limit:.0f} {unit}"
                ok = "yes" if m <= limit else "NO"
                if m > limit:
                    failed.append(f"{key} at 100k")
            print(f"| {label:<44} | {n // 1000:>4}k | {cell(values)} | {'':>20} | {lim:>14} | "
                  f"{ok:<3} |")
    # A load over 300 ms shows its progress: when it first showed, from the load's start (it
    # may show at the first turn of the event loop after 300 ms; 100 ms is the longest a turn
    # may be away).
    print(f"| {'load progress shown (when the load > 300 ms)':<44} |       |"
          f" {'':>24} | {'':>20} |                |     |")
    for n in SIZES:
        loads = by_size.get(n, {}).get("load_ms", [])
        shown = by_size.get(n, {}).get("progress_ms", [])
        if not loads or len(shown) != len(loads):
            continue
        long_runs = [(l, p) for l, p in zip(loads, shown) if l > 300]
        if not long_runs:
            print(f"| {'  no run of this size took 300 ms':<44} | {n // 1000:>4}k | {'-':>24} | "
                  f"{'':>20} | {'':>14} |     |")
            continue
        times = [p for _, p in long_runs]
        good = all(0 <= p <= 400 for p in times)
        if not good:
            failed.append(f"progress at {n // 1000}k")
        values = [p for p in times if p >= 0] or [-1]
        print(f"| {'  shown after':<44} | {n // 1000:>4}k | {cell(values)} | {'':>20} | "
              f"{'400 ms':>14} | {'yes' if good else 'NO':<3} |")
    print()
    if mpv:
        values = extra["mpv_ms"]
        print(f"mpv with the 100k lesson as SRT, to its first frame: median {mpv:.0f} ms "
              f"({min(values):.0f}-{max(values):.0f}); the load's limit is the lower of 1000 ms "
              f"and 1.5 x that ({1.5 * mpv:.0f} ms).")
    if extra.get("check_s"):
        secs = [1000 * v for v in extra["check_s"]]
        mib = [v / 1024 for v in extra["check_kib"]]
        ok_t = med(secs) <= 1000
        ok_m = med(mib) <= 350
        print(f"orvane-check on the 100k lesson (--json): median {med(secs):.0f} ms "
              f"({min(secs):.0f}-{max(secs):.0f}), limit 1000 ms: {'yes' if ok_t else 'NO'}; "
              f"peak {med(mib):.1f} MiB ({min(mib):.1f}-{max(mib):.1f}), limit 350 MiB: "
              f"{'yes' if ok_m else 'NO'}")
        if not ok_t:
            failed.append("orvane-check time")
        if not ok_m:
            failed.append("orvane-check memory")
    print()
    print("All figures within their limits." if not failed else
          "Over the limit: " + ", ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
