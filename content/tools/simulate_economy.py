#!/usr/bin/env python3
"""Plays the economy of the shipped tables and prints the first minutes and the
first hours, so that a balancing change can be judged before it ships.

    python3 content/tools/simulate_economy.py [--runs N] [--cut SECONDS] [--seed S]

It uses the game's own formulas and conversions: gift price m * 1000^Value_Index
with m in [Value_Min, Value_Max); the weighted draw with r in [0, sum]; income =
sum * R / 100 * giftBuff / 100 credited as income / 4 every quarter second; gift
upgrade cost giftBase * K * (level - 1) / 10 and buff (level - 1) * S + 100;
booth cost boothBase * ((level - 1) * K + 10) / 10. All money is whole numbers.

The player it models: the guide's first cut takes longer, later cuts take --cut
seconds (knife strokes, reveal and the flight to the booth); purchases happen
between cuts, the cheaper affordable upgrade first; a booth is bought only when
no booth stands empty. The guide's steps are followed: the free gift upgrade
after the first gift, and the forced sale of the gift on booth 0 the first time
every booth is occupied.
"""

import argparse
import json
import os
import random
import statistics
import struct

CONFIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Configs")


def load(name):
    with open(os.path.join(CONFIGS, name), encoding="utf-8") as f:
        return json.load(f)


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def conv_r(ratio):
    return int(f32(ratio) * 100.1)


def conv_k(factor):
    return int(f32(factor) * 10.1)


def conv_s(step):
    return int(f32(f32(step) * f32(100.0)))


class Tables:
    def __init__(self, overrides=()):
        settings = {row["Name"]: row["Value"] for row in load("Config.json")}
        for item in overrides:  # "name=value", for trying a change before it is written
            name, value = item.split("=", 1)
            settings[name] = value
        self.base_buff = int(settings["基础增益数"])
        self.base_booths = int(settings["基础展位数"])
        self.booth_base = int(settings["展位基础消耗"])
        self.booth_k = conv_k(settings["展位消耗指数"])
        self.gift_base = int(settings["增益基础消耗"])
        self.gift_k = conv_k(settings["增益消耗指数"])
        self.step_s = conv_s(settings["增益增加"])
        self.ratio_r = conv_r(settings["每秒收益价值比例"])
        self.tiers = load("AwardGiftJson.json")
        self.units = [row["company"] for row in load("BigIntergaeIndex.json")]

    def draw_tier(self, rng):
        total = sum(t["Weight"] for t in self.tiers)
        r = rng.randint(0, total)
        running = 0
        for index, tier in enumerate(self.tiers):
            running += tier["Weight"]
            if running >= r:
                return index
        return len(self.tiers) - 1

    def draw_price(self, rng, tier_index):
        t = self.tiers[tier_index]
        lo, hi = t["Value_Min"], t["Value_Max"]
        m = lo if hi <= lo else rng.randrange(lo, hi)
        return m * 1000 ** t["Value_Index"]

    def gift_cost(self, level):
        return self.gift_base * self.gift_k * (level - 1) // 10

    def gift_buff(self, level):
        return (level - 1) * self.step_s + 100

    def booth_cost(self, level):
        return self.booth_base * ((level - 1) * self.booth_k + 10) // 10

    def income(self, prices, buff):
        e = sum(p for p in prices if p is not None) * self.ratio_r // 100
        return e * buff // 100

    def money_text(self, n):
        """The game's money text (unit words from the table)."""
        if n == 0:
            return "0"
        k = 0
        while n > 10 ** 12:
            n //= 1000000
            k += 2
        s = str(n)
        length = len(s)
        r = length % 3
        g = (length - r) // 3

        def trim(text):
            for _ in range(3):
                if text.endswith("0"):
                    text = text[:-1]
            if text.endswith("."):
                text = text[:-1]
            return text

        if length > 6:
            s = s[: r + 3] if r != 0 else s[:6]
            g = g - 1 if r != 0 else g - 2
            s = trim(s[:-3] + "." + s[-3:])
        else:
            if length > 3:
                s = trim(s[:-3] + "." + s[-3:])
            g -= 2
        u = k + g if g > 0 else k
        if u >= len(self.units):
            return s
        dot = s.find(".")
        if dot > 0:
            decimals = len(s) - dot - 1
            if decimals > 2:
                s = s[: dot + 3]
            elif decimals == 1:
                s += "0"
        return s + self.units[u]


class Player:
    def __init__(self, tables, rng, first_cut, cut):
        self.t = tables
        self.rng = rng
        self.first_cut = first_cut
        self.cut = cut
        self.money = 0
        self.gift_level = 1
        self.buff = tables.base_buff * 100
        self.gift_cost = 0
        self.booth_level = 1
        self.booth_cost = tables.booth_base
        self.booths = [None] * tables.base_booths  # price per booth
        self.tier_on = [None] * tables.base_booths
        self.income = 0
        self.time = 0.0
        self.cuts = 0
        self.guide_sold = False
        self.events = []  # (time, what)
        self.tier_seen = [0] * len(tables.tiers)
        self.first_tier_time = [None] * len(tables.tiers)

    def recompute(self):
        self.income = self.t.income(self.booths, self.buff)

    def earn(self, seconds):
        quarters = int(round(seconds * 4))
        for _ in range(quarters):
            self.money += self.income // 4
        self.time += quarters / 4.0

    def upgrade_gift(self):
        self.gift_level += 1
        self.money -= self.gift_cost
        self.gift_cost = self.t.gift_cost(self.gift_level)
        self.buff = self.t.gift_buff(self.gift_level)
        self.recompute()
        self.events.append((self.time, "gift", self.gift_level))

    def upgrade_booth(self):
        self.booth_level += 1
        self.money -= self.booth_cost
        self.booth_cost = self.t.booth_cost(self.booth_level)
        self.booths.append(None)
        self.tier_on.append(None)
        self.events.append((self.time, "booth", len(self.booths)))

    def place(self, price, tier):
        if None in self.booths:
            i = self.booths.index(None)
        else:
            i = min(range(len(self.booths)), key=lambda b: self.booths[b])
            self.money += self.booths[i]  # the replaced gift is sold
        self.booths[i] = price
        self.tier_on[i] = tier
        self.recompute()

    def shop(self):
        while True:
            options = []
            if self.money >= self.gift_cost:
                options.append((self.gift_cost, 0))
            if self.money >= self.booth_cost and None not in self.booths:
                options.append((self.booth_cost, 1))
            if not options:
                return
            options.sort()
            if options[0][1] == 0:
                self.upgrade_gift()
            else:
                self.upgrade_booth()

    def play_cut(self):
        self.earn(self.first_cut if self.cuts == 0 else self.cut)
        self.cuts += 1
        tier = self.t.draw_tier(self.rng)
        self.tier_seen[tier] += 1
        if self.first_tier_time[tier] is None:
            self.first_tier_time[tier] = self.time
        self.last_tier = tier
        self.last_price = self.t.draw_price(self.rng, tier)
        self.place(self.last_price, tier)
        if self.cuts == 1:
            self.upgrade_gift()  # the guide's free upgrade
        if not self.guide_sold and None not in self.booths:
            self.guide_sold = True  # the guide's first sale: the gift on booth 0
            self.money += self.booths[0]
            self.booths[0] = None
            self.tier_on[0] = None
            self.recompute()
            self.events.append((self.time, "guide sale", 0))
        self.shop()


def first_time(events, kind, value):
    for (t, k, v) in events:
        if k == kind and v >= value:
            return t
    return None


def pct(values, q):
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    return values[min(len(values) - 1, int(q * len(values)))]


def fmt_time(seconds):
    if seconds is None:
        return "-"
    seconds = int(seconds)
    return "%d:%02d" % (seconds // 60, seconds % 60) if seconds < 3600 else "%dh%02d" % (seconds // 3600, seconds % 3600 // 60)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--cut", type=float, default=35.0, help="seconds per cutting game after the first")
    parser.add_argument("--first-cut", type=float, default=45.0, help="seconds of the guided first cut")
    parser.add_argument("--hours", type=float, default=3.0)
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--set", action="append", default=[], metavar="NAME=VALUE",
                        help="try a setting of Config.json without writing it")
    args = parser.parse_args()

    t = Tables(args.set)
    print("settings: R=%d  gift K=%d  booth K=%d  S=%d  start buff %d%%  start booths %d" % (
        t.ratio_r, t.gift_k, t.booth_k, t.step_s, t.base_buff * 100, t.base_booths))
    total = sum(x["Weight"] for x in t.tiers)
    print("tiers (chance per gift, price range, mean):")
    for i, x in enumerate(t.tiers):
        w = x["Weight"] + (1 if i == 0 else 0)
        lo = x["Value_Min"] * 1000 ** x["Value_Index"]
        hi = (x["Value_Max"] - 1) * 1000 ** x["Value_Index"]
        print("  %s %5.1f%%  %s - %s  mean %s  (one in %.0f gifts)" % (
            x["Quality"], 100.0 * w / (total + 1), t.money_text(lo), t.money_text(hi),
            t.money_text((lo + hi) // 2), (total + 1) / w))
    print("booth costs:", ", ".join(t.money_text(t.booth_cost(l)) for l in range(1, 9)), "...")
    print("gift costs: ", ", ".join(t.money_text(t.gift_cost(l)) for l in range(1, 9)), "...")

    # One sample run told step by step.
    rng = random.Random(args.seed)
    p = Player(t, rng, args.first_cut, args.cut)
    print("\nsample run, first 10 minutes:")
    while p.time < 600:
        before = len(p.events)
        p.play_cut()
        line = "  %s cut %2d: %s gift %s, income %s/s, money %s" % (
            fmt_time(p.time), p.cuts, t.tiers[p.last_tier]["Quality"], t.money_text(p.last_price),
            t.money_text(p.income), t.money_text(p.money))
        bought = ["%s->%d" % (k, v) for (_, k, v) in p.events[before:]]
        print(line + ("   " + ", ".join(bought) if bought else ""))

    # Many runs for the milestones.
    horizon = args.hours * 3600
    snap_minutes = [1, 2, 3, 5, 10, 20, 30, 60, 120, 180]
    snaps = {m: [] for m in snap_minutes if m * 60 <= horizon}
    runs = []
    for run in range(args.runs):
        rng = random.Random(args.seed + run + 1)
        p = Player(t, rng, args.first_cut, args.cut)
        pending = sorted(snaps)
        while p.time < horizon:
            p.play_cut()
            while pending and p.time >= pending[0] * 60:
                m = pending.pop(0)
                snaps[m].append((len(p.booths), p.gift_level, p.buff, p.income, p.money, p.booth_cost, p.gift_cost,
                                 list(p.tier_on)))
        runs.append(p)

    print("\nmilestones over %d runs (median [10%% - 90%%], m:ss):" % args.runs)
    for n in range(t.base_booths + 1, t.base_booths + 11):
        times = [first_time(r.events, "booth", n) for r in runs]
        print("  booth %2d bought   %s [%s - %s]" % (n, fmt_time(pct(times, 0.5)), fmt_time(pct(times, 0.1)), fmt_time(pct(times, 0.9))))
    for lvl in range(2, 12):
        times = [first_time(r.events, "gift", lvl) for r in runs]
        print("  gift level %2d     %s [%s - %s]  (+%d%%)" % (lvl, fmt_time(pct(times, 0.5)), fmt_time(pct(times, 0.1)), fmt_time(pct(times, 0.9)), t.gift_buff(lvl) - 100))
    print("  first gift of each tier:")
    for i, x in enumerate(t.tiers):
        times = [r.first_tier_time[i] for r in runs]
        seen = sum(1 for v in times if v is not None)
        print("    %s  median %s, seen in %d%% of runs within %gh" % (x["Quality"], fmt_time(pct(times, 0.5)) if seen * 2 >= len(times) else "-", 100 * seen // len(times), args.hours))

    print("\nsnapshots (medians): minute  booths  gift level (value)  income/s  money  next booth  next gift  best tier held")
    for m in sorted(snaps):
        rows = snaps[m]
        booths = statistics.median_low([r[0] for r in rows])
        level = statistics.median_low([r[1] for r in rows])
        buff = statistics.median_low([r[2] for r in rows])
        income = statistics.median_low([r[3] for r in rows])
        money = statistics.median_low([r[4] for r in rows])
        bcost = statistics.median_low([r[5] for r in rows])
        gcost = statistics.median_low([r[6] for r in rows])
        best = statistics.median_low([max(x for x in r[7] if x is not None) for r in rows])
        print("  %4d  %4d  %4d (%d%%)  %9s  %9s  %9s  %9s  %s" % (
            m, booths, level, buff, t.money_text(income), t.money_text(money), t.money_text(bcost), t.money_text(gcost),
            t.tiers[best]["Quality"]))
    last = max(snaps)
    inc = statistics.median_low([r[3] for r in snaps[last]])
    print("\noffline cap at minute %d: 1800 s x %s/s = %s (x2 with the video: %s)" % (
        last, t.money_text(inc), t.money_text(1800 * inc), t.money_text(3600 * inc)))


if __name__ == "__main__":
    main()
