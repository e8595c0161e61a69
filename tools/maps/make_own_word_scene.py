#!/usr/bin/env python3
"""Writes the own-word map (assets/scenes/Peta Perkataan Sendiri.json) and its shelf word template.

A classroom wall: a chalkboard shows the typed word in Jawi, a big pencil button beside it traces
it, a shelf below keeps the words traced so far. The word is typed in Rumi in the input field
(a keyboard, the phone's own keys or the on-screen Rumi keys) or spelled on the on-screen keys of
the 38 Jawi letters. Run it again after changing the alphabet or the layout below, and commit the
files it writes.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "assets", "content")
SCENES = os.path.join(ROOT, "assets", "scenes")
TEMPLATES = os.path.join(ROOT, "assets", "templates")
MAPS = "templates/maps/pictures/"
OWN = "templates/maps/own_word/pictures/"
WORD_LEVEL = "templates/maps/own_word/word_level.json"

JAWI_FONT = "fonts/NotoNaskhArabic-Bold.ttf"
RUMI_FONT = "fonts/ComicNeue-Bold.otf"
INK = "#264653"

KEY = 150          # canvas units; a finger needs at least 144 (48 dp)
GAP = 10
PAD = 14
COLUMNS = 10

# The world is laid out inside x -7.2..7.2, what a 4:3 tablet shows of it; wider screens see more wall.
BOARD = [-1.3, 2.45]  # world centre of the chalkboard
GO = [5.75, 2.45]     # the go button


def sprite(name, path, pos, size, order, color=None, children=None, extra=None):
    comp = {"type": "SpriteRenderer", "sprite": path, "size": size, "sortingOrder": order}
    if color:
        comp["color"] = color
    node = {"name": name, "position": pos, "components": [comp] + (extra or [])}
    if children:
        node["children"] = children
    return node


def rect(pos, size, anchor=(0.5, 0.5), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def pulse():
    return {"type": "TweenAnimation", "id": "in out", "kind": "Scale", "from": [1, 1, 1], "to": [1.12, 1.12, 1],
            "duration": 0.55, "ease": "InOutQuad", "loops": -1, "loopType": "Yoyo"}


def stars(y):
    return {"name": "Stars", "position": [0, y], "children": [
        {"name": "Star %d" % s, "position": [(s - 1) * 0.46, 0],
         "children": [sprite("Picture", MAPS + "star.svg", [0, 0], [0.44, 0.44], 6, "#D9D9D9")]}
        for s in range(3)]}


def word_level_template():
    """One traced word on the shelf: child 0 disc (state tint), 1 face, 2 stars, 3 the word."""
    return {"name": "Own Word", "components": [
        {"type": "LevelUnlock", "unlockType": "Unlock", "levelId": 0},
        {"type": "ButtonLevelSelectionClick", "levelName": "tracing", "scaleOffsetX": 0.1, "scaleOffsetY": 0.1},
        {"type": "CircleCollider2D", "radius": 0.85},
        pulse()],
        "children": [
            sprite("Disc", MAPS + "level_disc.svg", [0, 0], [1.75, 1.75], 2),
            {"name": "Face"},
            stars(-1.0),
            {"name": "Word", "position": [0, 0.05], "components": [
                {"type": "TextMesh", "text": "", "font": JAWI_FONT, "fontSize": 0.62, "color": "#1D3557",
                 "sortingOrder": 7}]}]}


def go_button():
    """The pencil that traces the word on the board; a level node of its own (the next own word)."""
    return {"name": "Go Button", "position": GO, "components": [
        {"type": "LevelUnlock", "unlockType": "Free", "levelId": 10000},
        {"type": "ButtonLevelSelectionClick", "levelName": "tracing", "goPanelTransition": "Canvas/Transition In",
         "scaleOffsetX": 0.12, "scaleOffsetY": 0.12, "word": "sai"},
        {"type": "CircleCollider2D", "radius": 1.1},
        pulse()],
        "children": [
            sprite("Disc", MAPS + "level_disc.svg", [0, 0], [2.2, 2.2], 2),
            sprite("Pencil", OWN + "pencil.svg", [0, 0.05], [1.6, 1.6], 4),
            {"name": "Stars"},
            {"name": "Word", "position": [0, -1.45], "components": [
                {"type": "TextMesh", "text": "", "font": JAWI_FONT, "fontSize": 0.5, "color": INK,
                 "sortingOrder": 7}]}]}


def scenery():
    """The classroom: wall, floor, a window, a clock, books, a bag and star stickers."""
    nodes = [sprite("Floor %d" % f, OWN + "floor.svg", [f * 8.0 - 12, -4.7], [8, 2], -95) for f in range(4)]
    nodes += [
        # A tap on the board says its letters one after another.
        sprite("Board", OWN + "chalkboard.svg", BOARD, [9.9, 1.82], -60, extra=[
            {"type": "BoxCollider2D", "size": [9.9, 1.82]},
            {"type": "PointerEvents", "onPointerClick": [
                {"target": {"node": "Managers", "component": "PetaPerkataanSendiri"}, "operation": "SpellBoard"}]}],
            children=[sprite("Speaker", "templates/tracing/pictures/button_speech.svg", [4.35, 0.45], [0.62, 0.62],
                             -58)]),
        sprite("Shelf Plank", OWN + "shelf.svg", [-0.6, -2.35], [14.2, 0.62], -50),
        sprite("Window", OWN + "window.svg", [8.3, 1.9], [2.0, 2.0], -70),
        sprite("Clock", "pictures/words/jam.svg", [-8.6, 2.4], [1.5, 1.5], -70),
        sprite("Books", "pictures/words/buku.svg", [6.6, -1.65], [1.1, 1.1], -45),
        sprite("Bag", "pictures/words/beg.svg", [6.4, -3.6], [1.6, 1.6], -45),
        sprite("Star Sticker 1", "pictures/words/bintang.svg", [-4.6, 0.55], [0.7, 0.7], -70),
        sprite("Star Sticker 2", "pictures/words/bintang.svg", [2.6, 0.7], [0.55, 0.55], -70),
        sprite("Flower", "pictures/words/bunga.svg", [-5.6, -3.7], [1.2, 1.2], -45),
    ]
    return {"name": "Scenery", "children": nodes}


def key(name, pos, label, font, size, on_click, width=KEY):
    return {"name": name, "components": [
        rect(pos, [width, KEY]),
        {"type": "Image", "sprite": OWN + ("key.svg" if width == KEY else "key_wide.svg")},
        {"type": "Button", "pressedScale": 0.9, "onClick": on_click}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
             "anchoredPosition": [0, 4]},
            {"type": "Text", "text": label, "font": font, "fontSize": size, "color": INK,
             "alignment": "MiddleCenter", "raycastTarget": False}]}]}


def picture_key(name, pos, picture, on_click):
    return {"name": name, "components": [
        rect(pos, [KEY, KEY]),
        {"type": "Image", "sprite": OWN + "key.svg"},
        {"type": "Button", "pressedScale": 0.9, "onClick": on_click}],
        "children": [{"name": "Picture", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40],
             "anchoredPosition": [0, 4]},
            {"type": "Image", "sprite": picture, "raycastTarget": False, "preserveAspect": True}]}]}


def slot(column, row, rows, right_to_left=False):
    """Centre of a key in its panel: rows from the top, columns from the left (or the right)."""
    width = COLUMNS * KEY + (COLUMNS - 1) * GAP
    height = rows * KEY + (rows - 1) * GAP
    if right_to_left:
        column = COLUMNS - 1 - column
    x = -width / 2 + KEY / 2 + column * (KEY + GAP)
    y = height / 2 - KEY / 2 - row * (KEY + GAP)
    return [x, y]


def panel(name, rows, keys, component):
    width = COLUMNS * KEY + (COLUMNS - 1) * GAP + 2 * PAD
    height = rows * KEY + (rows - 1) * GAP + 2 * PAD
    return {"name": name, "active": False, "components": [
        rect([0, 8], [width, height], anchor=(0.5, 0), pivot=(0.5, 0)),
        {"type": "Image", "color": "#264653E6"},
        component], "children": keys}


CLICK = {"target": {"node": "Managers", "component": "PlayAudio"}, "operation": "PlayAudioClipButton"}


def close_key(pos, panel_name):
    return picture_key("Close", pos, OWN + "close.svg", [
        CLICK, {"target": "Canvas/" + panel_name, "operation": "SetActive", "argument": False}])


def jawi_keys(alphabet):
    """The 38 letters in alphabet order, right to left from the top, then delete and close."""
    keys = []
    for n, letter in enumerate(alphabet):
        name = letter["letter"]
        target = {"node": "Canvas/Jawi Keys", "component": "JawiKeyboard"}
        keys.append(key("Key " + name, slot(n % COLUMNS, n // COLUMNS, 4, True), letter["forms"]["isolated"],
                        JAWI_FONT, 78, [
                            {"target": {"node": "Managers", "component": "PlayAudio"}, "operation": "PlayAudioClip",
                             "argument": "audio/letters/%s.ogg" % name},
                            {"target": target, "operation": "TypeLetter", "argument": name}]))
    n = len(alphabet)
    keys.append(picture_key("Delete", slot(n % COLUMNS, n // COLUMNS, 4, True), OWN + "delete.svg", [
        CLICK, {"target": {"node": "Canvas/Jawi Keys", "component": "JawiKeyboard"}, "operation": "DeleteLetter"}]))
    keys.append(close_key(slot((n + 1) % COLUMNS, (n + 1) // COLUMNS, 4, True), "Jawi Keys"))
    return panel("Jawi Keys", 4, keys, {"type": "JawiKeyboard", "controller": "Managers"})


def rumi_keys():
    rows = ["qwertyuiop", "asdfghjkl\u00e9", "zxcvbnm"]
    target = {"node": "Canvas/Rumi Keys", "component": "RumiKeyboard"}
    keys = []
    for r, letters in enumerate(rows):
        for c, letter in enumerate(letters):
            keys.append(key("Key " + letter, slot(c, r, 4), letter, RUMI_FONT, 70, [
                CLICK, {"target": target, "operation": "TypeRumi", "argument": letter}]))
    # The hyphen of a reduplicated word (anak-anak), which the board writes with ٢.
    keys.append(key("Key hyphen", slot(7, 2, 4), "-", RUMI_FONT, 70, [
        CLICK, {"target": target, "operation": "TypeRumi", "argument": "-"}]))
    keys.append(picture_key("Delete", slot(8, 2, 4), OWN + "delete.svg",
                            [CLICK, {"target": target, "operation": "DeleteRumi"}]))
    keys.append(close_key(slot(9, 2, 4), "Rumi Keys"))
    # The space between the words of a phrase (kereta api): a bar four keys wide under the letters.
    left, right = slot(3, 3, 4), slot(6, 3, 4)
    keys.append(key("Key space", [(left[0] + right[0]) / 2, left[1]], "", RUMI_FONT, 70, [
        CLICK, {"target": target, "operation": "TypeRumi", "argument": " "}], width=4 * KEY + 3 * GAP))
    return panel("Rumi Keys", 4, keys, {"type": "RumiKeyboard", "inputField": "Canvas/Input Field"})


def toggle(name, pos, label, font, size, opens, closes):
    return {"name": name, "components": [
        rect(pos, [KEY, KEY], anchor=(0.5, 1)),
        {"type": "Image", "sprite": OWN + "key.svg"},
        {"type": "Button", "pressedScale": 0.92, "onClick": [
            CLICK,
            {"target": "Canvas/" + closes, "operation": "SetActive", "argument": False},
            {"target": "Canvas/" + opens, "operation": "SetActive", "argument": True}]}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
             "anchoredPosition": [0, 4]},
            {"type": "Text", "text": label, "font": font, "fontSize": size, "color": INK,
             "alignment": "MiddleCenter", "raycastTarget": False}]}]}


def own_word_scene(alphabet):
    return {"nodes": [
        {"name": "Back Key", "components": [{"type": "BackButton", "sceneNameToLoad": "home"}]},
        # While a set of keys is open the back key closes it, as a phone's back key closes its keyboard.
        {"name": "Keys Back Key", "components": [
            {"type": "KeyboardBackKey", "goKeyboards": ["Canvas/Rumi Keys", "Canvas/Jawi Keys"],
             "goBackKey": "Back Key"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#FDF0D5"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music/calm.ogg", "loop": True,
                                          "playOnAwake": True}]},
        {"name": "Managers", "components": [
            {"type": "SoundController", "audioSourceMusic": "Music"},
            {"type": "PlayAudio", "clipButton": "audio/sfx/click.ogg"},
            {"type": "LoadScene", "delayTime": 0.35},
            {"type": "PetaPerkataanSendiri", "gopanelTransition": "Canvas/Transition", "propsEnvironmentId": 4,
             "goButtonWord": "Levels/Go Button", "textMeshWord": "Board Word", "textInput": "Canvas/Input Field/Text",
             "textMeshButtonWord": "Levels/Go Button/Word", "traceableColor": "#FFFFFF",
             "untraceableColor": "#FFFFFF70"}]},
        {"name": "WordPassInfo", "components": [{"type": "WordPassInfo"}, {"type": "DontDestroy"}]},
        # Before the level nodes: it gives the go button and the shelf's words their ids as they load.
        {"name": "Shelf", "components": [
            {"type": "OwnWordShelf", "firstLevelId": 10000, "goButtonWord": "Levels/Go Button", "goShelf": "Levels",
             "wordLevelPrefab": WORD_LEVEL, "shownWords": 6, "firstPosition": [-6.1, -1.25], "spacing": 2.2}]},
        scenery(),
        {"name": "Board Word", "position": [BOARD[0], BOARD[1] - 0.06], "components": [
            {"type": "TextMesh", "text": "", "font": JAWI_FONT, "fontSize": 1.15, "color": "#FFFFFF",
             "sortingOrder": 5}]},
        {"name": "Levels", "children": [go_button()]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Button Home", "components": [
                rect([110, -110], [160, 160], anchor=(0, 1)),
                {"type": "Image", "sprite": MAPS + "button_back.svg"},
                {"type": "Button", "pressedScale": 0.92, "onClick": [
                    CLICK,
                    {"target": {"node": "Managers", "component": "LoadScene"}, "operation": "GoToScene",
                     "argument": "home"}]}]},
            {"name": "Input Field", "components": [
                rect([-90, -100], [700, 144], anchor=(0.5, 1)),
                {"type": "Image", "color": "#FFFFFF"},
                {"type": "InputField", "textComponent": "Canvas/Input Field/Text",
                 "placeholder": "Canvas/Input Field/Placeholder", "characterLimit": 14}],
             "children": [
                {"name": "Placeholder", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-56, -20]},
                    {"type": "Text", "text": "saya", "font": RUMI_FONT, "fontSize": 72, "color": "#B8C4C6",
                     "alignment": "MiddleLeft", "raycastTarget": False}]},
                {"name": "Text", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-56, -20]},
                    {"type": "Text", "text": "", "font": RUMI_FONT, "fontSize": 72, "color": INK,
                     "alignment": "MiddleLeft", "raycastTarget": False}]}]},
            toggle("Button Rumi Keys", [370, -100], "abc", RUMI_FONT, 58, "Rumi Keys", "Jawi Keys"),
            toggle("Button Jawi Keys", [540, -100], "\u0627\u0628\u062a", JAWI_FONT, 62, "Jawi Keys", "Rumi Keys"),
            rumi_keys(),
            jawi_keys(alphabet),
            {"name": "Transition", "active": False, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": "#FFFDF7", "raycastTarget": False},
                {"type": "TweenAnimation", "id": "transition out", "kind": "Fade", "duration": 0.5,
                 "ease": "InQuad", "fromAlpha": 1, "toAlpha": 0, "autoPlay": True}]},
            {"name": "Transition In", "active": False, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": "#FFFDF7"},
                {"type": "TweenAnimation", "id": "transition in", "kind": "Fade", "duration": 0.35,
                 "ease": "OutQuad", "fromAlpha": 0, "toAlpha": 1},
                {"type": "LoadLevelWhenShown", "delay": 0.4}]}]}]}


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    with open(os.path.join(CONTENT, "alphabet.json"), encoding="utf-8") as f:
        alphabet = json.load(f)["letters"]
    if len(alphabet) != 38:
        raise SystemExit("the Jawi keys expect 38 letters, the alphabet has %d" % len(alphabet))
    write(os.path.join(TEMPLATES, "maps", "own_word", "word_level.json"), {"nodes": [word_level_template()]})
    write(os.path.join(SCENES, "Peta Perkataan Sendiri.json"), own_word_scene(alphabet))


if __name__ == "__main__":
    main()
