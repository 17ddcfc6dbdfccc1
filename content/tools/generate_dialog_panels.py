#!/usr/bin/env python3
"""Writes the dialog templates and their open animations:

    content/Prefabs/UI/UIMainShowGiftPanel.json   the gift detail (sell / keep)
    content/Prefabs/UI/UISureSellPanel.json       the sale confirmation
    content/Prefabs/UI/UIOutLinePanel.json        the offline earnings
    content/Prefabs/UI/UISettingPanel.json        the settings (music, vibration)
    content/Animations/UI/<panel>Open.json        each one's pop-in

Laid out on the 1080x1920 reference screen, every widget anchored at the bottom
centre (x from the centre, y from the bottom). The widget paths under "BG" are
the ones the panel classes look up. The pictures come from
generate_dialog_sprites.py. Run after changing a layout:

    python3 content/tools/generate_dialog_panels.py
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
STRETCH = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
           "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}
# The dim over the game behind a dialog; it also takes the taps meant for what is under it.
SHADE = {"name": "Shade", "components": [STRETCH, {"type": "Image", "color": "1A0C0480"}]}
OPEN_SECONDS = 0.26


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
            "sizeDelta": [w, h], "anchoredPosition": [x, y]}


def image(name, x, y, w, h, sprite, color=None):
    component = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        component["color"] = color
    return {"name": name, "components": [rect(x, y, w, h), component]}


def text(name, x, y, w, h, value, size, color="5A2C10", rich=False):
    component = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
                 "wrap": False, "raycastTarget": False}
    if rich:
        component["richText"] = True
    return {"name": name, "components": [rect(x, y, w, h), component]}


def label(name, value, size, color="FFFFFF", dx=0):
    """A text filling its button, a little above the lip of the button's face."""
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "sizeDelta": [-20 - abs(dx) * 2, -14], "anchoredPosition": [dx, 7]},
        {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "wrap": False, "raycastTarget": False}]}


def button(name, x, y, w, h, sprite, children):
    return {"name": name, "components": [
        rect(x, y, w, h), {"type": "Image", "sprite": sprite},
        {"type": "Button", "normalColor": "FFFFFF", "pressedColor": "D9D9D9", "disabledColor": "8C8C8CB3"}],
        "children": children}


# The gift detail dims only the lower part of the screen: the lifted gift above stays bright.
LOWER_SHADE = {"name": "Shade", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.4], "pivot": [0.5, 0.5],
     "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
    {"type": "Image", "color": "1A0C0480"}]}


def panel(name, view, children, shade=SHADE):
    return {"name": name, "components": [
        STRETCH, {"type": view, "rectTransformType": "ACTIVE"},
        {"type": "Animation", "clips": ["Animations/UI/" + name + "Open"]}],
        "children": [shade, {"name": "BG", "components": [STRETCH], "children": children}]}


def pop_in(name, paths):
    """Each widget grows from 70 % past its size and settles, a few frames after the one before."""
    curves = []
    for i, path in enumerate(paths):
        start = 0.02 * i
        keys = [[start, 0.7], [start + 0.14, 1.06], [start + 0.22, 1]]
        for axis in ("x", "y"):
            curves.append({"path": "BG/" + path, "property": "localScale." + axis, "keys": keys})
    length = round(0.02 * (len(paths) - 1) + 0.22, 2)
    return {"name": name + "Open", "length": max(length, OPEN_SECONDS), "wrapMode": "once", "curves": curves}


def gift_detail():
    # The gift is lifted to 62 % of the screen's height, above the card.
    children = [
        image("Card", 0, 420, 900, 560, "UI/Dialog/card_detail"),
        image("Ribbon", 0, 700, 880, 170, "UI/Reveal/ribbon"),
        text("giftName", 0, 718, 620, 110, "", 66, "FFFFFF"),
        image("RarityPill", 0, 560, 560, 84, "UI/Reveal/rarity_pill"),
        text("rarity", 0, 560, 540, 84, "", 48, "FFFFFF", rich=True),
        button("putAway", -205, 330, 400, 160, "UI/Dialog/btn_green", [label("putAwayText", "出售/", 54)]),
        button("retain", 205, 330, 400, 160, "UI/Dialog/btn_blue", [label("Text", "保留", 60)]),
    ]
    order = ["Card", "Ribbon", "giftName", "RarityPill", "rarity", "putAway", "retain"]
    return panel("UIMainShowGiftPanel", "UIMainShowGift", children, shade=LOWER_SHADE), order


def sale_confirmation():
    children = [
        image("Card", 0, 560, 860, 520, "UI/Dialog/card_confirm"),
        text("Question", 0, 680, 760, 120, "确定出售这件礼品吗?", 58),
        button("putAway", -200, 480, 400, 160, "UI/Dialog/btn_green", [label("putAwayText", "出售/", 54)]),
        button("retain", 200, 480, 400, 160, "UI/Dialog/btn_blue", [label("Text", "取消", 60)]),
    ]
    order = ["Card", "Question", "putAway", "retain"]
    return panel("UISureSellPanel", "UISureSell", children), order


def offline_earnings():
    children = [
        image("Card", 0, 900, 900, 860, "UI/Dialog/card_offline"),
        image("Ribbon", 0, 1310, 880, 170, "UI/Reveal/ribbon"),
        text("Title", 0, 1328, 620, 110, "离线收益", 66, "FFFFFF"),
        text("Away", 0, 1150, 800, 80, "你不在的时候，礼品为你赚到了", 44),
        image("Coin", -250, 1010, 120, 120, "UI/HUD/coin"),
        text("outLineGold", 60, 1010, 520, 130, "0", 96, "C2410C"),
        button("ADSButton", 0, 800, 600, 170, "UI/Dialog/btn_video", [label("Text", "双倍领取", 62, dx=50)]),
        button("closeButton", 0, 600, 400, 140, "UI/Dialog/btn_blue", [label("Text", "领取", 56)]),
    ]
    order = ["Card", "Ribbon", "Title", "Away", "Coin", "outLineGold", "ADSButton", "closeButton"]
    return panel("UIOutLinePanel", "UIOutLine", children), order


def settings_row(name, y, caption):
    # The whole row is the button; the switch picture and the state text show what it is set to.
    return {"name": name, "components": [
        rect(0, y, 700, 150), {"type": "Image", "color": "FFFFFF00"},
        {"type": "Button", "normalColor": "FFFFFF", "pressedColor": "D9D9D9", "disabledColor": "8C8C8CB3"}],
        "children": [
            {"name": "Caption", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                 "sizeDelta": [380, 120], "anchoredPosition": [20, 0]},
                {"type": "Text", "text": caption, "fontSize": 64, "color": "5A2C10", "alignment": "MiddleLeft",
                 "wrap": False, "raycastTarget": False}]},
            {"name": "Switch", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                 "sizeDelta": [220, 100], "anchoredPosition": [-20, 0]},
                {"type": "Image", "sprite": "UI/Dialog/toggle_on", "raycastTarget": False}]},
            {"name": name + "Text", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                 "sizeDelta": [140, 100], "anchoredPosition": [-260, 0]},
                {"type": "Text", "text": "开", "fontSize": 56, "color": "2E9E55", "alignment": "MiddleRight",
                 "wrap": False, "raycastTarget": False}]}]}


def settings():
    children = [
        image("Card", 0, 930, 820, 700, "UI/Dialog/card_settings"),
        image("Ribbon", 0, 1260, 880, 170, "UI/Reveal/ribbon"),
        text("Title", 0, 1278, 620, 110, "设置", 66, "FFFFFF"),
        settings_row("music", 1070, "音乐"),
        settings_row("vibration", 900, "震动"),
        button("close", 0, 700, 400, 140, "UI/Dialog/btn_blue", [label("Text", "确定", 56)]),
    ]
    order = ["Card", "Ribbon", "Title", "music", "vibration", "close"]
    return panel("UISettingPanel", "UISetting", children), order


def write(path, tree):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", "content/" + path)


def main():
    for make in (gift_detail, sale_confirmation, offline_earnings, settings):
        tree, order = make()
        write("Prefabs/UI/" + tree["name"] + ".json", tree)
        write("Animations/UI/" + tree["name"] + "Open.json", pop_in(tree["name"], order))


if __name__ == "__main__":
    main()
