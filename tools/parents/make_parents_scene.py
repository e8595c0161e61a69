#!/usr/bin/env python3
"""Writes the parents' corner (assets/scenes/Sudut Ibu Bapa.json).

Reached from home's settings through the parent gate. Two cards: on the left the sound, the parent's
language, the tracing band (narrow, normal, wide), left-handed mode and the progress reset; on the right
the children (up to four pictures, the current one ringed; a tap makes that child the current one), the
button that adds one, and the report. Three panels come up over them: a new child (a name and a picture
from twelve animals), the reset's question, and the report (a grid of the 38 letters coloured by their
stars, a bar per day of the last two weeks, the letters to practise, words and games; saved as a picture).
Run it again after changing the alphabet or the layout below, and commit the file it writes.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "assets", "content")
SCENES = os.path.join(ROOT, "assets", "scenes")
HOME = "templates/home/pictures/"
TRACING = "templates/tracing/pictures/"
RUMI_FONT = "fonts/ComicNeue-Bold.otf"
JAWI_FONT = "fonts/NotoNaskhArabic-Bold.ttf"
INK = "#264653"
ACCENT = "#2A9D8F"
MANAGER = {"node": "Managers", "component": "ParentsCorner"}
CLICK = {"target": {"node": "Managers", "component": "PlayAudio"}, "operation": "PlayAudioClipButton"}
# The animals a child is shown by, in the order of ChildProfiles::Pictures().
ANIMALS = ["kucing", "arnab", "gajah", "singa", "zirafah", "penyu", "ikan", "itik", "kuda", "katak", "burung",
           "paus"]
PICTURES = ["pictures/words/%s.svg" % a for a in ANIMALS]
DAYS = 14
CARD = "#FFFDF7"
BUTTON = "#F1E8D8"


def rect(pos, size, anchor=(0.5, 0.5), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}


def image(name, pos, size, sprite, children=None, color=None, active=True):
    comp = {"type": "Image", "sprite": sprite, "raycastTarget": False, "preserveAspect": True}
    if color:
        comp["color"] = color
    node = {"name": name, "components": [rect(pos, size), comp]}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def text(name, pos, size, value, font_size, color=INK, translated=True, font=RUMI_FONT, align="MiddleCenter",
         anchor=(0.5, 0.5)):
    comps = [rect(pos, size, anchor), {"type": "Text", "text": value, "fontSize": font_size, "color": color,
                               "alignment": align, "font": font, "raycastTarget": False}]
    if translated:
        comps.append({"type": "TranslatedText"})
    return {"name": name, "components": comps}


def button(name, pos, size, on_click, children, sprite=None, anchor=(0.5, 0.5), active=True):
    look = {"type": "Image", "sprite": sprite} if sprite else {"type": "Image", "color": BUTTON}
    node = {"name": name, "components": [
        rect(pos, size, anchor),
        look,
        {"type": "Button", "pressedScale": 0.93, "onClick": [CLICK] + on_click}], "children": children}
    if not active:
        node["active"] = False
    return node


def call(operation, argument=None, target=MANAGER):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def show(path, on=True):
    return {"target": path, "operation": "SetActive", "argument": on}


def slider(name, pos, operation):
    base = "Canvas/Left/" + name
    return {"name": name, "components": [
        rect(pos, [520, 120]),
        {"type": "Image", "color": "#FFFFFF00"},
        {"type": "Slider", "fillRect": base + "/Fill", "handleRect": base + "/Handle", "value": 0.8,
         "onValueChanged": [{"target": {"node": "Managers", "component": "SoundController"},
                             "operation": operation}]}],
        "children": [
            {"name": "Track", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [0, 0],
                 "sizeDelta": [0, 32]},
                {"type": "Image", "color": "#E6E1D8", "raycastTarget": False}]},
            {"name": "Fill", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.8, 0.5], "anchoredPosition": [0, 0],
                 "sizeDelta": [0, 32]},
                {"type": "Image", "color": ACCENT, "raycastTarget": False}]},
            {"name": "Handle", "components": [
                {"type": "RectTransform", "anchorMin": [0.8, 0.5], "anchorMax": [0.8, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
                {"type": "Image", "sprite": HOME + "round.svg", "raycastTarget": False, "preserveAspect": True}]}]}


def band_button(index, label, width):
    x = -250 + index * 250
    return button("Band " + label, [x, -170], [230, 140], [call("SetBand", index)], [
        {"name": "Line", "components": [rect([0, 25], [150, width]),
                                        {"type": "Image", "color": ACCENT, "raycastTarget": False}]},
        text("Label", [0, -40], [220, 50], label, 34)])


def left_card():
    return {"name": "Left", "components": [rect([-470, -80], [880, 840]), {"type": "Image", "color": CARD}],
            "children": [
                image("Music Icon", [-340, 320], [110, 110], "pictures/ui/music.svg"),
                slider("Music Slider", [70, 320], "SetMusicVolume"),
                image("Sfx Icon", [-340, 190], [110, 110], "pictures/ui/speaker.svg"),
                slider("Sfx Slider", [70, 190], "SetSfxVolume"),
                {"name": "Language Button", "components": [
                    rect([-200, 50], [300, 140]),
                    {"type": "Image", "color": BUTTON},
                    {"type": "LanguageSwitch"},
                    {"type": "Button", "pressedScale": 0.93, "onClick": [
                        {"target": {"node": "Canvas/Left/Language Button", "component": "LanguageSwitch"},
                         "operation": "ToggleLanguage"}, CLICK]}],
                 "children": [
                     image("Picture", [0, 28], [70, 70], "pictures/ui/family.svg"),
                     text("Label", [0, -40], [280, 50], "Bahasa: BM", 32)]},
                button("Left Hand Button", [200, 50], [300, 140], [call("ToggleLeftHanded")], [
                    image("Picture", [-70, 22], [80, 80], "pictures/strokes/hand.svg"),
                    image("Tick", [70, 22], [70, 70], "pictures/ui/yes.svg", active=False),
                    text("Label", [0, -42], [280, 50], "Tangan kiri", 32)]),
                text("Band Title", [0, -70], [700, 50], "Jalur surih", 36, color="#6B705C"),
                band_button(0, "Sempit", 10),
                band_button(1, "Biasa", 22),
                band_button(2, "Lebar", 40),
                button("Reset Button", [0, -330], [560, 120], [show("Canvas/Panel Reset")], [
                    image("Picture", [-210, 0], [90, 90], TRACING + "button_reset.svg"),
                    text("Label", [50, 0], [440, 60], "Padam kemajuan", 38)])]}


def child_button(index):
    x = -300 + index * 200
    return button("Child %d" % (index + 1), [x, 200], [180, 220], [call("ChooseChild", index)], [
        image("Ring", [0, 20], [176, 176], HOME + "round.svg", color="#F4A26180", active=False),
        image("Picture", [0, 20], [130, 130], PICTURES[0]),
        text("Name", [0, -85], [180, 44], "", 30, translated=False)])


def right_card():
    return {"name": "Right", "components": [rect([470, -80], [880, 840]), {"type": "Image", "color": CARD}],
            "children": [
                text("Children Title", [0, 360], [700, 56], "Anak-anak", 40, color="#6B705C"),
                child_button(0), child_button(1), child_button(2), child_button(3),
                button("Add Child Button", [0, 10], [560, 130], [call("OpenNewChild")], [
                    image("Picture", [-210, 0], [90, 90], "pictures/ui/family.svg"),
                    text("Label", [50, 0], [440, 60], "Tambah anak", 38)]),
                button("Report Button", [0, -170], [560, 150], [call("OpenReport")], [
                    image("Picture", [-210, 0], [100, 100], "pictures/ui/book.svg"),
                    text("Label", [50, 0], [440, 60], "Laporan", 42)]),
                text("Note", [0, -330], [800, 90], "", 28, color="#6B705C", translated=False)]}


def shade(name, close_button, box="Box"):
    return {"name": "Shade", "components": [
        fill(), {"type": "Image", "color": [0.12, 0.16, 0.22, 0.55]},
        {"type": "ClosesOnBack", "closeButton": "Canvas/%s/%s/%s" % (name, box, close_button)}]}


def new_child_panel():
    pictures = []
    for i, path in enumerate(PICTURES):
        x = -425 + (i % 6) * 170
        y = 70 - (i // 6) * 170
        pictures.append(button("Picture %d" % (i + 1), [x, y], [150, 150], [call("PickPicture", i)], [
            image("Picture", [0, 0], [120, 120], path)]))
    return {"name": "Panel New Child", "active": False, "components": [fill()], "children": [
        shade("Panel New Child", "Cancel Button"),
        {"name": "Box", "components": [rect([0, 0], [1300, 900]), {"type": "Image", "color": CARD}],
         "children": [
             text("Title", [0, 370], [900, 60], "Nama dan gambar anak", 40, color="#6B705C"),
             {"name": "Name Field", "components": [
                 rect([0, 250], [700, 120]),
                 {"type": "Image", "color": "#FFFFFF"},
                 {"type": "InputField", "textComponent": "Canvas/Panel New Child/Box/Name Field/Text",
                  "placeholder": "Canvas/Panel New Child/Box/Name Field/Placeholder", "characterLimit": 16}],
              "children": [
                  {"name": "Placeholder", "components": [
                      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-50, -20]},
                      {"type": "Text", "text": "Nama", "font": RUMI_FONT, "fontSize": 60, "color": "#B8C4C6",
                       "alignment": "MiddleLeft", "raycastTarget": False},
                      {"type": "TranslatedText"}]},
                  {"name": "Text", "components": [
                      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-50, -20]},
                      {"type": "Text", "text": "", "font": RUMI_FONT, "fontSize": 60, "color": INK,
                       "alignment": "MiddleLeft", "raycastTarget": False}]}]},
             image("Chosen", [-425, 70], [166, 166], HOME + "round.svg", color="#F4A261"),
         ] + pictures + [
             button("Remove Button", [-560, -320], [150, 150], [show("Canvas/Panel Remove")], [
                 image("Picture", [0, 0], [100, 100], TRACING + "button_reset.svg")], sprite=HOME + "round.svg",
                 active=False),
             button("Cancel Button", [-200, -320], [170, 170], [show("Canvas/Panel New Child", False)], [
                 image("Picture", [0, 0], [110, 110], "pictures/ui/no.svg")], sprite=HOME + "round.svg"),
             button("OK Button", [200, -320], [170, 170], [call("AddChild")], [
                 image("Picture", [0, 0], [110, 110], "pictures/ui/yes.svg")], sprite=HOME + "round.svg")]}]}


def reset_panel():
    return {"name": "Panel Reset", "active": False, "components": [fill()], "children": [
        shade("Panel Reset", "No Button"),
        {"name": "Box", "components": [rect([0, 0], [1100, 620]), {"type": "Image", "color": CARD}],
         "children": [
             image("Picture", [0, 170], [130, 130], TRACING + "button_reset.svg"),
             text("Question", [0, 20], [1000, 80], "Padam semua kemajuan anak ini?", 46),
             text("Name", [0, -60], [1000, 60], "", 40, color="#6B705C", translated=False),
             button("No Button", [-200, -200], [170, 170], [show("Canvas/Panel Reset", False)], [
                 image("Picture", [0, 0], [110, 110], "pictures/ui/no.svg")], sprite=HOME + "round.svg"),
             button("Yes Button", [200, -200], [170, 170], [call("ResetProgress")], [
                 image("Picture", [0, 0], [110, 110], "pictures/ui/yes.svg")], sprite=HOME + "round.svg")]}]}


def remove_panel():
    return {"name": "Panel Remove", "active": False, "components": [fill()], "children": [
        shade("Panel Remove", "No Button"),
        {"name": "Box", "components": [rect([0, 0], [1100, 620]), {"type": "Image", "color": CARD}],
         "children": [
             image("Picture", [0, 170], [130, 130], "pictures/ui/family.svg"),
             text("Question", [0, 20], [1000, 80], "Buang anak ini dan semua kemajuannya?", 46),
             text("Name", [0, -60], [1000, 60], "", 40, color="#6B705C", translated=False),
             button("No Button", [-200, -200], [170, 170], [show("Canvas/Panel Remove", False)], [
                 image("Picture", [0, 0], [110, 110], "pictures/ui/no.svg")], sprite=HOME + "round.svg"),
             button("Yes Button", [200, -200], [170, 170], [call("RemoveChild")], [
                 image("Picture", [0, 0], [110, 110], "pictures/ui/yes.svg")], sprite=HOME + "round.svg")]}]}


def letter_tile(n, letter):
    columns = 10
    x = 405 - (n % columns) * 90  # right to left, as Jawi is read
    y = 230 - (n // columns) * 100
    return {"name": "Letter %s" % letter["letter"], "components": [
        rect([x, y], [84, 94]), {"type": "Image", "color": "#E9E5DC", "raycastTarget": False}], "children": [
        text("Glyph", [0, 10], [84, 64], letter["forms"]["isolated"], 44, translated=False, font=JAWI_FONT),
        text("Count", [0, -32], [84, 30], "", 26, translated=False)]}


def day_bar(n):
    x = -390 + n * 60
    return {"name": "Day %d" % (n + 1), "components": [rect([x, -100], [50, 200]), ], "children": [
        {"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 0], "sizeDelta": [40, 0]},
            {"type": "Image", "color": ACCENT, "raycastTarget": False}]},
        {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 1],
             "anchoredPosition": [0, -6], "sizeDelta": [60, 30]},
            {"type": "Text", "text": "", "fontSize": 22, "color": INK, "alignment": "MiddleCenter",
             "font": RUMI_FONT, "raycastTarget": False}]}]}


def report_panel(alphabet):
    page = "Canvas/Panel Report/Page/"
    letters = [letter_tile(n, l) for n, l in enumerate(alphabet)]
    return {"name": "Panel Report", "active": False, "components": [fill()], "children": [
        shade("Panel Report", "Close Button", "Page"),
        {"name": "Page", "components": [
            rect([0, 0], [1860, 1040]), {"type": "Image", "color": "#FFFDF7"},
            {"type": "ReportPage", "textTitle": page + "Title", "textDate": page + "Date",
             "goLetters": page + "Letters", "goDays": page + "Days", "textMinutes": page + "Minutes",
             "textPractise": page + "Practise", "textWords": page + "Words", "textWordsJawi": page + "Words Jawi",
             "textGames": page + "Games",
             "textSaved": page + "Saved", "colorStars": ["#E9E5DC", "#F6D8A8", "#F4B942", "#2A9D8F"]}],
         "children": [
             image("Picture", [-840, 440], [110, 110], PICTURES[0]),
             text("Title", [-240, 440], [1000, 70], "", 50, translated=False, align="MiddleLeft"),
             text("Date", [560, 440], [600, 50], "", 30, color="#6B705C", translated=False, align="MiddleRight"),
             text("Letters Title", [-450, 340], [880, 50], "Huruf: bintang terbaik dan kali disurih", 32,
                  color="#6B705C"),
             {"name": "Letters", "components": [rect([-450, 0], [900, 420])], "children": letters},
             text("Days Title", [450, 340], [880, 50], "Minit bermain sehari (dua minggu)", 32, color="#6B705C"),
             {"name": "Days", "components": [rect([450, 120], [880, 300])], "children": [
                 day_bar(n) for n in range(DAYS)]},
             text("Minutes", [450, -130], [880, 44], "", 28, translated=False),
             text("Practise", [-450, -280], [880, 120], "", 34, translated=False, align="MiddleLeft"),
             text("Words", [450, -200], [880, 50], "", 30, translated=False, align="MiddleLeft"),
             text("Words Jawi", [450, -270], [880, 80], "", 40, translated=False, font=JAWI_FONT, align="MiddleRight"),
             text("Games", [450, -360], [880, 90], "", 30, translated=False, align="MiddleLeft"),
             text("Saved", [0, -470], [1300, 44], "", 26, color="#6B705C", translated=False),
             button("Save Button", [-860, -440], [150, 150], [call("ExportReport")], [
                 image("Picture", [0, 0], [100, 100], "pictures/ui/pencil.svg")], sprite=HOME + "round.svg"),
             button("Close Button", [860, -440], [150, 150], [show("Canvas/Panel Report", False)], [
                 image("Picture", [0, 0], [100, 100], "pictures/ui/back.svg")], sprite=HOME + "round.svg")]}]}


def parents_scene(alphabet):
    child = ["Canvas/Right/Child %d" % (i + 1) for i in range(4)]
    return {"nodes": [
        {"name": "Back Key", "components": [{"type": "BackButton", "sceneNameToLoad": "home"}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#F4EBDD"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music/calm.ogg", "loop": True,
                                          "playOnAwake": True}]},
        {"name": "Managers", "components": [
            {"type": "SoundController", "sliderMusic": "Canvas/Left/Music Slider",
             "sliderSfx": "Canvas/Left/Sfx Slider", "audioSourceMusic": "Music"},
            {"type": "PlayAudio", "clipButton": "audio/sfx/click.ogg"},
            {"type": "LoadScene", "delayTime": 0.2},
            {"type": "ParentsCorner",
             "bandButtons": ["Canvas/Left/Band Sempit", "Canvas/Left/Band Biasa", "Canvas/Left/Band Lebar"],
             "goLeftHandedTick": "Canvas/Left/Left Hand Button/Tick",
             "childButtons": child, "goAddChild": "Canvas/Right/Add Child Button",
             "textNote": "Canvas/Right/Note",
             "goPanelNewChild": "Canvas/Panel New Child",
             "inputName": "Canvas/Panel New Child/Box/Name Field",
             "pictureButtons": ["Canvas/Panel New Child/Box/Picture %d" % (i + 1) for i in range(12)],
             "goChosenPicture": "Canvas/Panel New Child/Box/Chosen",
             "goPanelReset": "Canvas/Panel Reset", "textResetName": "Canvas/Panel Reset/Box/Name",
             "goRemoveChild": "Canvas/Panel New Child/Box/Remove Button", "goPanelRemove": "Canvas/Panel Remove",
             "textRemoveName": "Canvas/Panel Remove/Box/Name",
             "goPanelReport": "Canvas/Panel Report", "report": "Canvas/Panel Report/Page",
             "reportPicture": "Canvas/Panel Report/Page/Picture",
             "pictures": PICTURES, "colorChosen": "#F4A261", "colorIdle": BUTTON}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Button Home", "components": [
                rect([110, -110], [160, 160], anchor=(0, 1)),
                {"type": "Image", "sprite": "templates/maps/pictures/button_back.svg"},
                {"type": "Button", "pressedScale": 0.92, "onClick": [
                    CLICK, call("GoToScene", "home", {"node": "Managers", "component": "LoadScene"})]}],
             },
            text("Title", [0, -85], [1200, 90], "Sudut ibu bapa", 60, color=INK, anchor=(0.5, 1)),
            left_card(),
            right_card(),
            new_child_panel(),
            reset_panel(),
            remove_panel(),
            report_panel(alphabet)]}]}


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    with open(os.path.join(CONTENT, "alphabet.json"), encoding="utf-8") as f:
        alphabet = json.load(f)["letters"]
    if len(alphabet) != 38:
        raise SystemExit("the report's grid expects 38 letters, the alphabet has %d" % len(alphabet))
    write(os.path.join(SCENES, "Sudut Ibu Bapa.json"), parents_scene(alphabet))


if __name__ == "__main__":
    main()
