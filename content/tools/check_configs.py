#!/usr/bin/env python3
"""Checks the authored tables under content/Configs/ for what the game needs of
them: key kinds (text as JSON strings, whole numbers as JSON numbers), unique
ids and names, and the links between tables. Prints every problem and exits 1
when there is one.

    python3 content/tools/check_configs.py
"""

import json
import os
import re
import sys

CONFIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Configs")
SETTING_NAMES = ["基础增益数", "基础展位数", "展位基础消耗", "展位消耗指数",
                 "增益基础消耗", "增益消耗指数", "增益增加", "每秒收益价值比例"]
LANG_CODES = ["EN", "CN", "JP", "DE", "KR", "FR", "NED", "AR", "RU"]
# Every event text the game sends, as key name plus the arguments a keyed
# report would append.
EVENTS = (["InterADS_appear", "Upgrade_ADS", "Offline_appear", "Offline_X1", "Offline_X2_click",
           "Offline_X2_ADS", "Guide_start", "Guide_upload", "Guide_upgrade", "Guide_cutbutton",
           "Guide_sellpannel", "Guide_sellbutton", "Guide_full"]
          + ["Guide_cut_%d" % n for n in range(1, 6)]
          + ["Day_%d_%s" % (d, k) for d in range(2, 9) for k in ("cell", "cut")])
CUTTABLE_LAYERS = 6

problems = []


def problem(file, row, message):
    problems.append("%s%s: %s" % (file, "" if row is None else ", row %d" % row, message))


def load(name):
    path = os.path.join(CONFIGS, name)
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        problem(name, None, "cannot be read as JSON: %s" % error)
        return None


def is_whole(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def rows_of(name, data):
    if not isinstance(data, list) or not data:
        problem(name, None, "must be a non-empty JSON array")
        return []
    good = []
    for i, row in enumerate(data):
        if isinstance(row, dict):
            good.append((i, row))
        else:
            problem(name, i, "is not an object")
    return good


def need(name, i, row, key, check, kind):
    if key not in row:
        problem(name, i, "key %r is missing" % key)
        return None
    if not check(row[key]):
        problem(name, i, "key %r must be %s, is %r" % (key, kind, row[key]))
        return None
    return row[key]


def text(name, i, row, key):
    return need(name, i, row, key, lambda v: isinstance(v, str), "a JSON string")


def whole(name, i, row, key):
    return need(name, i, row, key, is_whole, "a whole JSON number")


def number(name, i, row, key):
    return need(name, i, row, key, is_number, "a JSON number")


def check_config():
    name = "Config.json"
    seen = {}
    for i, row in rows_of(name, load(name)):
        text(name, i, row, "ID")
        n = text(name, i, row, "Name")
        v = text(name, i, row, "Value")
        if n in seen:
            problem(name, i, "setting %r appears twice" % n)
        if n is not None:
            seen[n] = v
    for n in SETTING_NAMES:
        if n not in seen:
            problem(name, None, "setting %r is missing" % n)
    for n in ["基础增益数", "基础展位数", "展位基础消耗", "增益基础消耗"]:
        if n in seen and seen[n] is not None and not re.fullmatch(r"-?\d+", seen[n]):
            problem(name, None, "setting %r must be a whole number, is %r" % (n, seen[n]))
    for n in ["展位消耗指数", "增益消耗指数", "增益增加", "每秒收益价值比例"]:
        if n in seen and seen[n] is not None:
            try:
                float(seen[n])
            except ValueError:
                problem(name, None, "setting %r must be a number, is %r" % (n, seen[n]))
    if seen.get("基础增益数") not in (None, "1"):
        problem(name, None, "基础增益数 other than 1 makes the free first upgrade lower the gift value")


def check_award_gifts():
    name = "AwardGiftJson.json"
    ids = set()
    top_index = -1
    for i, row in rows_of(name, load(name)):
        gid = whole(name, i, row, "ID")
        if gid in ids:
            problem(name, i, "ID %r appears twice" % gid)
        ids.add(gid)
        w = whole(name, i, row, "Weight")
        lo = whole(name, i, row, "Value_Min")
        hi = whole(name, i, row, "Value_Max")
        idx = whole(name, i, row, "Value_Index")
        text(name, i, row, "Quality")
        color = text(name, i, row, "Color")
        if w is not None and w <= 0:
            problem(name, i, "Weight must be positive")
        if lo is not None and hi is not None and not (0 < lo < hi < 2 ** 31):
            problem(name, i, "needs 0 < Value_Min < Value_Max < 2^31")
        if idx is not None:
            top_index = max(top_index, idx)
            if idx < 0:
                problem(name, i, "Value_Index must not be negative")
        if color is not None and not re.fullmatch(r"[0-9A-Fa-f]{6}", color):
            problem(name, i, "Color must be six hex digits without '#'")
    if not 4 <= len(ids) <= 6:
        problem(name, None, "should hold 4 to 6 quality tiers, holds %d" % len(ids))
    if top_index < 3:
        problem(name, None, "the highest Value_Index must reach 3")


def check_models_and_gifts():
    name = "AwardModelJson.json"
    models = rows_of(name, load(name))
    ids = set()
    for i, row in models:
        mid = whole(name, i, row, "ID")
        if mid in ids:
            problem(name, i, "ID %r appears twice" % mid)
        ids.add(mid)
        w = whole(name, i, row, "Weight")
        if w is not None and w <= 0:
            problem(name, i, "Weight must be positive")
        text(name, i, row, "Name")
    if len(models) < 10:
        problem(name, None, "needs at least 10 gift models")

    gname = "_giftTest.json"
    data = load(gname)
    if data is None:
        return
    if not isinstance(data, dict) or not isinstance(data.get("allGiftInfo"), list):
        problem(gname, None, "must be an object with the array \"allGiftInfo\"")
        return
    gifts = data["allGiftInfo"]
    if len(gifts) != len(models):
        problem(gname, None, "holds %d gifts, the award model table %d rows" % (len(gifts), len(models)))
    names = set()
    for i, gift in enumerate(gifts):
        if not isinstance(gift, dict):
            problem(gname, i, "is not an object")
            continue
        n = text(gname, i, gift, "name")
        if n is not None:
            if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", n) or "(" in n:
                problem(gname, i, "name %r must be an ASCII identifier" % n)
            if n in names:
                problem(gname, i, "name %r appears twice" % n)
            names.add(n)
        for key in ["giftEularAngle", "cuttingPos", "afterCuttingShowPos", "lastAngle"]:
            v = gift.get(key)
            if not isinstance(v, dict) or any(not is_number(v.get(c)) for c in "xyz"):
                problem(gname, i, "%r must be an object with the numbers x, y, z" % key)
        text(gname, i, gift, "showCanvasRotateAngle")
        try:
            if not 0.2 <= gift["cuttingPos"]["y"] <= 1.0:
                problem(gname, i, "cuttingPos.y should keep the gift low inside the model")
            if not gift["afterCuttingShowPos"]["y"] > gift["cuttingPos"]["y"] + 1.5:
                problem(gname, i, "afterCuttingShowPos should lift the gift clear of the model")
        except (KeyError, TypeError):
            pass


def check_splite():
    name = "SpliteModelJson.json"
    rows = rows_of(name, load(name))
    for i, row in rows:
        whole(name, i, row, "ID")
        layers = whole(name, i, row, "TotalLayer")
        whole(name, i, row, "ScaleDir")
        s = number(name, i, row, "Scale")
        if s is not None and not 0.5 <= s <= 1.5:
            problem(name, i, "Scale %r is far from the layout's size" % s)
        if layers is not None and layers != CUTTABLE_LAYERS:
            problem(name, i, "TotalLayer should be %d" % CUTTABLE_LAYERS)
    if len(rows) != 5:
        problem(name, None, "should hold 5 models, holds %d" % len(rows))


def check_encourage():
    name = "Encourage.json"
    rows = rows_of(name, load(name))
    ids = []
    for i, row in rows:
        ids.append(text(name, i, row, "ID"))
        t = text(name, i, row, "Text")
        if t == "":
            problem(name, i, "Text is empty")
    if ids != [str(n) for n in range(len(rows))]:
        problem(name, None, "IDs must be \"0\", \"1\", ... in order, are %r" % ids)
    if len(rows) < 6:
        problem(name, None, "needs at least 6 texts (the knife's pick needs 3)")


def check_vibrator():
    name = "VibratorConfig.json"
    rows = rows_of(name, load(name))
    for i, row in rows:
        vid = whole(name, i, row, "ID")
        ms = whole(name, i, row, "Vib_Time")
        if vid is not None and vid != i + 1:
            problem(name, i, "ID should be %d (row n - 1 is layer n)" % (i + 1))
        if ms is not None and not 5 <= ms <= 80:
            problem(name, i, "Vib_Time %d ms is not a short tick" % ms)
    if len(rows) != CUTTABLE_LAYERS:
        problem(name, None, "needs one row per cuttable layer (%d)" % CUTTABLE_LAYERS)


def check_statistics():
    name = "StatisticsData.json"
    names = set()
    for i, row in rows_of(name, load(name)):
        n = text(name, i, row, "Key_Name")
        text(name, i, row, "Key_Value")
        if "Type" in row:
            text(name, i, row, "Type")
        if n in names:
            problem(name, i, "Key_Name %r appears twice" % n)
        names.add(n)
    for e in EVENTS:
        if e not in names:
            problem(name, None, "event key %r is missing" % e)


def check_units():
    name = "BigIntergaeIndex.json"
    words = []
    for i, row in rows_of(name, load(name)):
        w = text(name, i, row, "company")
        if w == "":
            problem(name, i, "unit word is empty")
        words.append(w)
    if words[:4] != ["K", "M", "B", "T"]:
        problem(name, None, "must start with K, M, B, T")
    if len(set(words)) != len(words):
        problem(name, None, "unit words repeat")
    if len(words) < 102:  # 10^300 needs word 99; keep headroom to 10^306
        problem(name, None, "only %d unit words; 10^306 needs 102" % len(words))


def check_language():
    name = "Language.json"
    data = load(name)
    if data is None:
        return
    if not isinstance(data, dict) or not isinstance(data.get("unti"), list):
        problem(name, None, "must be an object with the array \"unti\"")
        return
    ids = set()
    for i, row in rows_of(name, data["unti"]):
        tid = text(name, i, row, "ID")
        if tid in ids:
            problem(name, i, "ID %r appears twice" % tid)
        ids.add(tid)
        for code in LANG_CODES:
            v = text(name, i, row, code)
            if v == "":
                problem(name, i, "column %s is empty" % code)


def main():
    check_config()
    check_award_gifts()
    check_models_and_gifts()
    check_splite()
    check_encourage()
    check_vibrator()
    check_statistics()
    check_units()
    check_language()
    for p in problems:
        print(p)
    print("%d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
