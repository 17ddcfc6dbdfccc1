#!/usr/bin/env python3
"""Writes the shipped configuration tables under content/Configs/.

Every table except ProductionNewMathf.json (made by its own tool) is authored
here, so a balancing change is one edit and one run:

    python3 content/tools/generate_configs.py

The reasoning behind the numbers is in content/README.md; the first-minutes
figures there come from `giftcarver simulate`.
"""

import json
import os
import string

CONFIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Configs")


def write(name, data):
    path = os.path.normpath(os.path.join(CONFIGS, name))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, ensure_ascii=False, indent=2)
        f.write("\n")
    print("wrote", os.path.relpath(path))


# ---------------------------------------------------------------- settings
# Values are texts; the game converts them (whole number, float or money).
# Conversions used by the formulas: R = trunc(ratio * 100.1),
# K = trunc(factor * 10.1), S = trunc(step * 100).
SETTINGS = [
    ("基础增益数", "1"),              # first-run gift value 100 % (more would make the free upgrade a loss)
    ("基础展位数", "3"),              # three booths: the guide's selling lesson comes with the third gift
    ("展位基础消耗", "250000000"),     # the first extra booth: 250M, about one common gift
    ("展位消耗指数", "3"),             # K = 30: each further booth costs 750M more
    ("增益基础消耗", "200000000"),     # gift value base: 200M
    ("增益消耗指数", "1.5"),           # K = 15: each gift level costs 300M more
    ("增益增加", "0.05"),              # S = 5: +5 % gift value per level
    ("每秒收益价值比例", "0.01"),      # R = 1: 1 % of the booth prices per second
]


def config_rows():
    return [{"ID": str(i + 1), "Name": name, "Value": value} for i, (name, value) in enumerate(SETTINGS)]


# ---------------------------------------------------------------- gift quality tiers
# price = m * 1000^Value_Index, m uniform in [Value_Min, Value_Max).
# Weights sum to 1000; the draw takes r in [0, sum], so the first tier has one
# extra chance in 1001.
GIFT_TIERS = [
    # ID, Weight, Value_Min, Value_Max, Value_Index, Quality, Color
    (1, 540, 100, 200, 2, "普通", "A0A0A0"),   # 100M - 199M
    (2, 270, 200, 400, 2, "优秀", "5BD45B"),   # 200M - 399M
    (3, 130, 400, 800, 2, "稀有", "3FA9F5"),   # 400M - 799M
    (4, 45, 1000, 2000, 2, "史诗", "B45CFF"),  # 1B - 1.99B
    (5, 12, 3, 8, 3, "传说", "FFA726"),        # 3B - 7B
    (6, 3, 12, 25, 3, "神话", "FF4D4D"),       # 12B - 24B
]


def award_gift_rows():
    return [
        {"ID": i, "Weight": w, "Value_Min": lo, "Value_Max": hi, "Value_Index": idx, "Quality": q, "Color": c}
        for (i, w, lo, hi, idx, q, c) in GIFT_TIERS
    ]


# ---------------------------------------------------------------- gift models
# Gift models are drawn without repetition (every model once per cycle), so the
# weight only orders a cycle: the friendly toys tend to come first.
# ID, Weight, display name, template name, placement: the turn about y while cut
# (the gift ends its two reveal turns facing this way), and the booth view (x
# tilt, y turn). The models face -z, towards both cameras; the train and the
# unicorn run along x with their fronts at -x, so they turn the other way.
GIFT_MODELS = [
    (1, 120, "泰迪熊", "TeddyBear", -20, 0, 22),
    (2, 110, "小黄鸭", "RubberDuck", 35, 0, -40),
    (3, 100, "音乐盒", "MusicBox", -20, 0, 18),
    (4, 100, "玩具火车", "ToyTrain", -30, 0, -32),
    (5, 90, "水晶球", "SnowGlobe", 15, 0, -15),
    (6, 90, "机器人", "ToyRobot", 20, 0, 24),
    (7, 80, "招财猫", "LuckyCat", 15, 0, -20),
    (8, 80, "地球仪", "DeskGlobe", -15, 0, 20),
    (9, 70, "怀表", "PocketWatch", 10, 0, -12),
    (10, 70, "香水瓶", "PerfumeBottle", -25, 0, -22),
    (11, 60, "奖杯", "GoldenTrophy", 15, 0, 18),
    (12, 50, "皇冠", "RoyalCrown", -20, 0, -20),
    (13, 40, "钻戒", "DiamondRing", 20, 0, 24),
    (14, 30, "独角兽", "Unicorn", -35, 0, -30),
]

# Every gift model stands on the bottom of its child "Model", 0.55 below its root
# (tools/generate_gift_models.py), so one height hides them all: at y 0.57 the
# bottom is just above the floor of the voxel box and the top (at most 1.02
# higher) stays under the lid of the smallest model (Scale 0.85). The booth puts
# the root 0.6 above its plate's origin, on the plate's top.
GIFT_CUT_Y = 0.57
# After the last layer the gift rises towards the cutting camera (0, 5.65, -7.5
# from the cutting area, looking 28 degrees down) to 3.3 units in front of it: a
# third to a half of the screen's width, in the upper half, below the cutting
# HUD's slider and above the reveal panel's name, rarity, value and button.
GIFT_SHOW_POS = (0.0, 4.58, -4.25)


def award_model_rows():
    return [{"ID": m[0], "Weight": m[1], "Name": m[2]} for m in GIFT_MODELS]


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def gift_file():
    gifts = []
    for (_, _, _, template, cut_turn, tilt, turn) in GIFT_MODELS:
        gifts.append({
            "name": template,
            "giftEularAngle": vec(0.0, float(cut_turn), 0.0),
            "cuttingPos": vec(0.0, GIFT_CUT_Y, 0.0),
            "afterCuttingShowPos": vec(*GIFT_SHOW_POS),
            "lastAngle": vec(float(tilt), float(turn), 0.0),
            "showCanvasRotateAngle": "0",
        })
    return {"allGiftInfo": gifts}


# ---------------------------------------------------------------- cuttable models
# One voxel layout (layers 0..6, 6 cuttable) in five materials and sizes.
SPLITE_SCALES = [1.0, 0.9, 1.1, 0.85, 1.15]


def splite_rows():
    return [{"ID": i, "TotalLayer": 6, "ScaleDir": 1, "Scale": s} for i, s in enumerate(SPLITE_SCALES)]


# ---------------------------------------------------------------- encouragement
ENCOURAGE = [
    "干得漂亮!", "太棒了!", "完美!", "手法真稳!", "刀工一流!", "漂亮的一刀!",
    "行云流水!", "势如破竹!", "好厉害!", "继续加油!", "真利落!", "一气呵成!",
]


def encourage_rows():
    return [{"ID": str(i), "Text": t} for i, t in enumerate(ENCOURAGE)]


# ---------------------------------------------------------------- vibration
# Row n-1 is voxel layer n. The top layer (6) is cut first with a light tick;
# the buzz grows as the knife nears the gift.
VIB_BY_LAYER = {1: 34, 2: 30, 3: 26, 4: 22, 5: 18, 6: 15}


def vibrator_rows():
    return [{"ID": layer, "Vib_Time": VIB_BY_LAYER[layer]} for layer in range(1, 7)]


# ---------------------------------------------------------------- analytics keys
# Key_Value is the event name; a keyed report appends ":" and its arguments,
# so "InterADS_appear" with "1" sends "InterADS_appear:1".
def statistics_rows():
    rows = []

    def add(name, kind, value=None):
        rows.append({"Key_Name": name, "Key_Value": value or name, "Type": kind})

    add("InterADS_appear", "ads")
    add("Upgrade_ADS", "ads")
    add("Offline_appear", "offline")
    add("Offline_X1", "offline")
    add("Offline_X2_click", "offline")
    add("Offline_X2_ADS", "offline")
    for name in ["Guide_start", "Guide_upload", "Guide_upgrade", "Guide_cutbutton",
                 "Guide_sellpannel", "Guide_sellbutton", "Guide_full"]:
        add(name, "guide")
    for n in range(1, 6):  # "Guide_cut_" + (6 - layer) for layers 5..1
        add("Guide_cut_" + str(n), "guide")
    for d in range(2, 9):  # day statistics, days 2..8
        add("Day_%d_cell" % d, "day")
        add("Day_%d_cut" % d, "day")
    return rows


# ---------------------------------------------------------------- unit words
def unit_words(count=108):
    """K, M, B, T, then aa, ab, ... : word i stands for 1000^(i+1)."""
    words = ["K", "M", "B", "T"]
    letters = string.ascii_lowercase
    i = 0
    while len(words) < count:
        words.append(letters[i // 26] + letters[i % 26])
        i += 1
    return words


def unit_rows():
    return [{"company": w} for w in unit_words()]


# ---------------------------------------------------------------- language
LANG_CODES = ["EN", "CN", "JP", "DE", "KR", "FR", "NED", "AR", "RU"]
# The id is the Chinese text the game shows, so a missing id falls back to
# the original wording. Columns: EN, JP, DE, KR, FR, NED, AR, RU.
TEXTS = [
    ("礼品价值", "Gift Value", "ギフト価値", "Geschenkwert", "선물 가치", "Valeur du cadeau", "Cadeauwaarde", "قيمة الهدية", "Ценность подарка"),
    ("增加展位", "Add Booth", "展示台を追加", "Stand hinzufügen", "진열대 추가", "Ajouter un stand", "Stand toevoegen", "إضافة منصة", "Добавить витрину"),
    ("/秒", "/s", "/秒", "/s", "/초", "/s", "/s", "/ث", "/сек"),
    ("切割", "Cut", "カット", "Schneiden", "자르기", "Découper", "Snijden", "قطع", "Резать"),
    ("礼品价值：", "Gift value:", "ギフト価値：", "Geschenkwert:", "선물 가치:", "Valeur du cadeau :", "Cadeauwaarde:", "قيمة الهدية:", "Ценность подарка:"),
    ("恭喜!", "Congratulations!", "おめでとう!", "Glückwunsch!", "축하합니다!", "Félicitations !", "Gefeliciteerd!", "تهانينا!", "Поздравляем!"),
    ("祝你好运", "Good luck", "幸運を祈ります", "Viel Glück", "행운을 빌어요", "Bonne chance", "Veel succes", "حظًا سعيدًا", "Удачи"),
    ("上架", "Display", "陳列する", "Ausstellen", "진열하기", "Exposer", "Tentoonstellen", "اعرضها", "Выставить"),
    ("出售", "Sell", "売却", "Verkaufen", "판매", "Vendre", "Verkopen", "بيع", "Продать"),
    ("出售/", "Sell/", "売却/", "Verkaufen/", "판매/", "Vendre/", "Verkopen/", "بيع/", "Продать/"),
    ("保留", "Keep", "残す", "Behalten", "보관", "Garder", "Houden", "احتفظ", "Оставить"),
    ("确定出售这件礼品吗?", "Sell this gift?", "このギフトを売却しますか?", "Dieses Geschenk verkaufen?", "이 선물을 판매할까요?", "Vendre ce cadeau ?", "Dit cadeau verkopen?", "هل تريد بيع هذه الهدية؟", "Продать этот подарок?"),
    ("确定", "OK", "OK", "OK", "확인", "OK", "OK", "موافق", "ОК"),
    ("取消", "Cancel", "キャンセル", "Abbrechen", "취소", "Annuler", "Annuleren", "إلغاء", "Отмена"),
    ("离线收益", "Offline Earnings", "オフライン収益", "Offline-Einnahmen", "오프라인 수익", "Gains hors ligne", "Offline-inkomsten", "أرباح أثناء الغياب", "Офлайн-доход"),
    ("你不在的时候，礼品为你赚到了", "While you were away, your gifts earned", "留守の間にギフトが稼いだ金額", "Während du weg warst, haben deine Geschenke verdient", "자리를 비운 동안 선물이 벌어들인 금액", "Pendant ton absence, tes cadeaux ont rapporté", "Terwijl je weg was, verdienden je cadeaus", "أثناء غيابك، ربحت هداياك", "Пока вас не было, подарки заработали"),
    ("领取", "Collect", "受け取る", "Einsammeln", "받기", "Récupérer", "Ophalen", "استلام", "Забрать"),
    ("双倍领取", "Collect x2", "2倍で受け取る", "Doppelt einsammeln", "2배 받기", "Récupérer x2", "Dubbel ophalen", "استلام مضاعف", "Забрать x2"),
    ("设置", "Settings", "設定", "Einstellungen", "설정", "Paramètres", "Instellingen", "الإعدادات", "Настройки"),
    ("音乐", "Music", "音楽", "Musik", "음악", "Musique", "Muziek", "الموسيقى", "Музыка"),
    ("震动", "Vibration", "バイブレーション", "Vibration", "진동", "Vibration", "Trillen", "الاهتزاز", "Вибрация"),
    ("开", "On", "オン", "An", "켜기", "Activé", "Aan", "تشغيل", "Вкл."),
    ("关", "Off", "オフ", "Aus", "끄기", "Désactivé", "Uit", "إيقاف", "Выкл."),
    ("加载中...", "Loading...", "読み込み中...", "Wird geladen...", "로딩 중...", "Chargement...", "Laden...", "جارٍ التحميل...", "Загрузка..."),
    ("普通", "Common", "ノーマル", "Gewöhnlich", "일반", "Commun", "Gewoon", "عادي", "Обычный"),
    ("优秀", "Uncommon", "アンコモン", "Ungewöhnlich", "고급", "Peu commun", "Ongewoon", "غير شائع", "Необычный"),
    ("稀有", "Rare", "レア", "Selten", "희귀", "Rare", "Zeldzaam", "نادر", "Редкий"),
    ("史诗", "Epic", "エピック", "Episch", "영웅", "Épique", "Episch", "ملحمي", "Эпический"),
    ("传说", "Legendary", "レジェンド", "Legendär", "전설", "Légendaire", "Legendarisch", "أسطوري", "Легендарный"),
    ("神话", "Mythic", "ミシック", "Mythisch", "신화", "Mythique", "Mythisch", "خرافي", "Мифический"),
]


def language_file():
    rows = []
    for entry in TEXTS:
        text_id, en, jp, de, kr, fr, ned, ar, ru = entry
        rows.append({"ID": text_id, "EN": en, "CN": text_id, "JP": jp, "DE": de, "KR": kr,
                     "FR": fr, "NED": ned, "AR": ar, "RU": ru})
    return {"unti": rows}


def main():
    os.makedirs(CONFIGS, exist_ok=True)
    write("Config.json", config_rows())
    write("AwardGiftJson.json", award_gift_rows())
    write("AwardModelJson.json", award_model_rows())
    write("_giftTest.json", gift_file())
    write("SpliteModelJson.json", splite_rows())
    write("Encourage.json", encourage_rows())
    write("VibratorConfig.json", vibrator_rows())
    write("StatisticsData.json", statistics_rows())
    write("BigIntergaeIndex.json", unit_rows())
    write("Language.json", language_file())


if __name__ == "__main__":
    main()
