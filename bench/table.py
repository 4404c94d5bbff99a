#!/usr/bin/env python3
"""Prints bench/run's table from Google Benchmark's JSON output and the memory probe's line.

Each figure is the fastest repetition (the "min" statistic) when there were repetitions. Load
stages must keep ratio <= 11 between sizes ten times apart; a signal, a click and a page turn at
100k sentences must cost at most 1.2 times their cost at 100 sentences.
"""
import json
import sys

STAGES = [
    ("BM_LoadParse", "load: parse the script"),
    ("BM_LoadBuildTexts", "load: build the 3 rich texts"),
    ("BM_LoadSetRichText", "load: SetRichText x3 (reader + layout)"),
    ("BM_LoadLocate", "load: locate the sentences"),
    ("BM_LoadPages", "load: print text + See-All pages"),
    ("BM_LoadWhole", "load: whole (Init + Startup)"),
    ("BM_Signal", "signal during a play"),
    ("BM_LinkClick", "link click during a play (real time)"),
    ("BM_PageTurn", "See-All page turn"),
    ("BM_RtfRead", "RTF reader (size in MB)"),
]
LIMITS = {"BM_Signal": 1.2, "BM_LinkClick": 1.2, "BM_PageTurn": 1.2}


def main():
    with open(sys.argv[1]) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "min":
                continue
        elif any(x.get("run_type") == "aggregate" for x in data["benchmarks"]):
            continue
        family, arg = name.split("/")[0], int(name.split("/")[1])
        t = b["real_time"] if "real_time" in name else b["cpu_time"]
        runs.setdefault(family, []).append((arg, t, b["time_unit"]))

    print()
    print(f"| {'stage':<40} | {'size':>7} | {'time':>12} | {'ratio':>6} | {'limit':>5} | ok  |")
    print(f"|{'-' * 42}|{'-' * 9}|{'-' * 14}|{'-' * 8}|{'-' * 7}|-----|")
    failed = []
    for family, label in STAGES:
        entries = sorted(runs.get(family, []))
        previous = None
        for arg, t, unit in entries:
            ratio = limit = ""
            ok = ""
            if previous is not None:
                r = t / previous[1]
                lim = LIMITS.get(family, 1.1 * arg / previous[0])
                ratio, limit = f"{r:.2f}", f"{lim:.1f}"
                ok = "yes" if r <= lim else "NO"
                if r > lim:
                    failed.append(f"{family}/{arg}")
            size = f"{arg // 1000}k" if arg >= 1000 and family != "BM_RtfRead" else str(arg)
            print(f"| {label:<40} | {size:>7} | {t:>9.3f} {unit:<2} | {ratio:>6} | {limit:>5} | {ok:<3} |")
            previous = (arg, t)
    if len(sys.argv) > 2:
        print()
        what = {"short": "long arguments kept short", "whole": "every argument whole",
                "off": "no log"}
        for line in sys.argv[2].splitlines():
            fields = dict(kv.split("=", 1) for kv in line.split())
            mode = fields.get("log", "short")
            print(f"Peak memory of a {int(fields['sentences']) // 1000}k-sentence load, call log "
                  f"{mode} ({what.get(mode, mode)}): "
                  f"{int(fields['peak_kib']) / 1024:.1f} MiB resident at the peak, "
                  f"{int(fields['load_kib']) / 1024:.1f} MiB of it made by the load "
                  f"({fields['bytes_per_sentence']} bytes per sentence; "
                  f"{fields['log_entries']} log entries).")
    print()
    print("All ratios within their limits." if not failed else "Over the limit: " + ", ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
