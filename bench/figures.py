"""Prints each figure of a benchmark run beside its target, one line a figure; exits 1 when one misses.

Reads what bench/run left in the folder given: bench.json (Google Benchmark's output of zavolo_bench), client.txt
("figure NAME VALUE" lines of zavolo_client_bench) and launch.txt (the summary line of bench/launch.sh).
"""

import json
import re
import sys
from pathlib import Path

folder = Path(sys.argv[1])
lines = []
missed = False


def report(name, measured, unit, target=None, limit=None):
    """A figure and, when it has one, its target: under `limit` in the same unit."""
    global missed
    if measured is None:
        lines.append((name, "not measured", target or "", "MISS"))
        missed = True
        return
    if limit is None:
        lines.append((name, f"{measured:.3f} {unit}", "none set", "-"))
        return
    passed = measured < limit
    missed = missed or not passed
    lines.append((name, f"{measured:.3f} {unit}", target, "pass" if passed else "MISS"))


def millis(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


runs = {}
bench = folder / "bench.json"
if bench.exists():
    for run in json.loads(bench.read_text())["benchmarks"]:
        if run.get("run_type", "iteration") == "iteration" and "error_occurred" not in run:
            runs[run["name"]] = run


def run_named(name):
    return runs.get(name)


def time_of(name):
    run = run_named(name)
    return millis(run) if run else None


for cards in (3, 4):
    report(f"GetOuts against eight opponents, {cards} board cards", time_of(f"BM_GetOutsAgainstEightOpponents/{cards}"),
           "ms", "< 0.5 ms", 0.5)


def within_twice(name, measured, base, what="parse and save"):
    """A store's figure against at most twice its base: by default TinyXML-2's bare parse and save of its files."""
    if base is None:
        report(name, None, "ms", f"<= 2 x {what}")
    else:
        report(name, measured, "ms", f"<= {2 * base:.3f} ms (2 x {what})", 2 * base + 1e-9)


bare = time_of("BM_TinyXml2ParseAndSave")
for key, what in (("AddMessageWarm", "add a message, warm"), ("AddMessageCold", "add a message, cold"),
                  ("ReadLastPageWarm", "read the last page, warm"), ("ReadLastPageCold", "read the last page, cold")):
    within_twice(f"5,000-message conversation: {what}", time_of(f"BM_{key}"), bare)
report("5,000-message file: bare parse and save", bare, "ms")

bare_system = time_of("BM_TinyXml2ParseAndSaveSystemMessages")
within_twice("5,000 system messages in one reply", time_of("BM_SystemMessagesInOneReply"), bare_system)
report("5,000 system messages' files: bare parse and save", bare_system, "ms")

hand = run_named("BM_NineSeatHandFrame/iterations:6000")
report("nine-seat hand, frame's own work, median", hand and hand["median_ms"], "ms", "< 2 ms", 2)
report("nine-seat hand, frame's own work, p99", hand and hand["p99_ms"], "ms", "< 8 ms", 8)

report("busy frame: 500 moving sprites, 50 labels", time_of("BM_FrameWithMovingSpritesAndLabels"), "ms",
       "< 16.7 ms (a frame at 60 a second)", 16.7)
for rows in (20, 1000):
    report(f"scrolling a list of {rows} rows, a frame", time_of(f"BM_ScrollingAList/{rows}"), "ms",
           "< 16.7 ms (a frame at 60 a second)", 16.7)
report("network: 100,000 frames to the listener", time_of("BM_FramesReachingTheListener/real_time"), "ms")
report("network: the same bytes by a bare recv loop", time_of("BM_BareRecvLoop/real_time"), "ms")

sound_store = time_of("BM_ReadASoundStore")
within_twice("480 KB store, every other entry unclosed: recovered", time_of("BM_RecoverADamagedStore"), sound_store,
             "reading a sound one")
report("480 KB store, sound: read", sound_store, "ms")

report("login view opened and drawn", time_of("BM_OpenTheLoginViewAndDrawIt"), "ms", "< 30 ms", 30)
report("login view opened and drawn, first time (pictures, fonts)",
       time_of("BM_OpenTheLoginViewAndDrawIt/iterations:1"), "ms")
screens = sorted(name for name in runs if name.startswith("BM_OpenAScreenAndDrawIt/"))
if not screens:
    report("every screen opened and drawn", None, "ms", "< 30 ms each")
for name in screens:
    view = name.split("/")[1]
    run = runs[name]
    report(f"screen {view} opened and drawn", millis(run), "ms",
           f"< 30 ms (built {run['built_ms']:.1f} ms, drawn {run['drawn_ms']:.1f} ms)", 30)

launch = folder / "launch.txt"
match = re.search(r"median (\d+) ms", launch.read_text()) if launch.exists() else None
report("launch to the drawn login screen, JVM included, median", match and float(match[1]), "ms", "< 500 ms", 500)

client = {}
client_file = folder / "client.txt"
if client_file.exists():
    for line in client_file.read_text().splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "figure":
            client[parts[1]] = float(parts[2])

report("idle hall, frame's own work, median", client.get("idle_hall_frame_median_ms"), "ms", "< 1 ms", 1)
report("idle hall, frame's own work, p99", client.get("idle_hall_frame_p99_ms"), "ms")
report("resident size with the JVM, highest", client.get("rss_highest_mb"), "MB", "< 250 MB", 250)
report("resident size, signed in on the hall", client.get("rss_hall_mb"), "MB")


def growth(name, before, after):
    if before not in client or after not in client:
        report(name, None, "%", "< 5 %")
        return
    report(name, 100 * (client[after] / client[before] - 1), "%",
           f"< 5 % ({client[before]:.1f} -> {client[after]:.1f} MB)", 5)


growth("resident size growth, hand 20 to hand 500", "rss_hand_20_mb", "rss_hand_500_mb")
growth("resident size growth, every screen 1 to 100 times", "rss_screens_round_1_mb", "rss_screens_round_100_mb")

width = max(len(line[0]) for line in lines)
for name, measured, target, verdict in lines:
    print(f"{name:<{width}}  {measured:>14}  {verdict:<4}  target {target}")
print("All figures meet their targets." if not missed else "Some figures miss their targets.")
sys.exit(1 if missed else 0)
