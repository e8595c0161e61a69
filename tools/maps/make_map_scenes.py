#!/usr/bin/env python3
"""Writes the map scenes (assets/scenes/Peta *.json) from the alphabet and the letter codes.

A map is a long garden picture that the child drags sideways; its level nodes sit on a winding
path. Run it again after changing the alphabet, the codes or the layout below, and commit the
scenes it writes.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "assets", "content")
SCENES = os.path.join(ROOT, "assets", "scenes")
PICTURES = "templates/maps/pictures/"
# The tracing scene of the maps that keep their progress in a level-unlock store: the tracing
# scene as it stands, recording a finished word in the store instead of the level keys.
STORE_TRACING_SCENE = "tracing store"
LOCKED_GREY = "#9C9C9C"
COMPLETED_GREEN = "#3AD02E"
CURRENT_YELLOW = "#FFCC27"

# Steps a second of the pulsing level and the bobbing owl: smooth enough for a slow pulse, and a
# map at rest draws 15 frames a second instead of 60.
PULSE_STEPS = 15
SPACING = 2.7      # world units between two levels along x
WAVE = 1.6         # height of the path's wave
# The view may show this much beyond the first and the last level (the scenery reaches further).
VIEW_MARGIN = 2.8


def load(name):
    with open(os.path.join(CONTENT, name), encoding="utf-8") as f:
        return json.load(f)


def sprite(name, path, pos, size, order, color=None, children=None, extra=None):
    comp = {"type": "SpriteRenderer", "sprite": path, "size": size, "sortingOrder": order}
    if color:
        comp["color"] = color
    node = {"name": name, "position": pos, "components": [comp] + (extra or [])}
    if children:
        node["children"] = children
    return node


def level_node(i, level, scheme):
    """One level: child 0 disc (state tint), 1 face, 2 stars, 3 label, 4 level picture.

    scheme "keys": a LevelUnlock paints the node from its keys; "store": the map's level-unlock
    store paints completed and current levels, and the others keep the locked grey they start with.
    """
    x = i * SPACING
    y = WAVE * math.sin(i * 0.9) - 0.6
    stars = {"name": "Stars", "position": [0, -1.05], "children": [
        {"name": "Star %d" % s, "position": [(s - 1) * 0.5, -0.08 * abs(s - 1) * -1],
         "children": [sprite("Picture", PICTURES + "star.svg", [0, 0], [0.48, 0.48], 6, "#D9D9D9")]}
        for s in range(3)]}
    children = [
        sprite("Disc", PICTURES + "level_disc.svg", [0, 0], [1.9, 1.9], 2,
               LOCKED_GREY if scheme == "store" else None),
        sprite("Face", PICTURES + "level_face.svg", [0, 0.08], [1.5, 1.5], 3),
        stars,
        {"name": "Number", "position": [0.72, 0.78], "components": [
            {"type": "TextMesh", "text": str(i + 1), "fontSize": 0.36, "color": "#1D3557", "sortingOrder": 7}]},
        # A silhouette until the level is completed: black while locked or open, its colours after.
        sprite("Picture", level["picture"], [0, 0.1], [1.05, 1.05], 4, "#000000") if "picture" in level else
        # A level that is a written syllable shows it joined, as it is read; the store tints only
        # the holder, which draws nothing, so the text keeps its colour.
        {"name": "Syllable", "position": [0, 0.1], "children": [
            {"name": "Text", "components": [
                {"type": "TextMesh", "text": level["text"], "fontSize": 0.72, "color": "#1D3557",
                 "sortingOrder": 4}]}]},
    ]
    components = []
    button = {"levelName": "tracing" if scheme == "keys" else STORE_TRACING_SCENE, "goPanelTransition": "Canvas/Transition In",
              "scaleOffsetX": 0.12, "scaleOffsetY": 0.12, "word": level["word"], "clipWord": level["clip"]}
    if "rumi" in level:
        button["strWord"] = level["rumi"]
    if "template" in level:
        button.update({"imageWordPrefab": level["template"], "imageWordColor": level["color"],
                       "svgWord": level["svg"]})
    if scheme == "keys":
        components.append({"type": "LevelUnlock", "unlockType": "Free" if i == 0 else "Unlock",
                           "levelId": level["id"]})
        components.append(dict({"type": "ButtonLevelSelectionClick", "setQuestionIndex": i}, **button))
    else:
        components.append(dict({"type": "ButtonLevelSelectionClickNewUnlockable", "setQuestionIndex": i,
                                "clipClick": "audio/sfx/sparkle.ogg"}, **button))
    components.append({"type": "CircleCollider2D", "radius": 0.95})
    components.append({"type": "TweenAnimation", "id": "in out", "kind": "Scale", "from": [1, 1, 1],
                       "to": [1.14, 1.14, 1], "duration": 0.55, "ease": "InOutQuad", "loops": -1,
                       "loopType": "Yoyo", "stepRate": PULSE_STEPS})
    return {"name": "Level %d" % (i + 1), "position": [round(x, 3), round(y, 3)],
            "components": components, "children": children}


def scenery(width, seed, things=None):
    """The garden behind the path: sky, hills, sun, clouds, trees, flowers and a few animals."""
    # The hill picture keeps its proportions (400 by 60), so the hills are laid side by side.
    nodes = [sprite("Hills %d" % h, PICTURES + "hills.svg", [h * 29.9 - 10, -4.3], [30, 4.5], -95)
             for h in range(int((width + 40) / 29.9) + 1)]
    things = things or ["pokok.svg", "bunga.svg", "rumah.svg", "ros.svg", "pokok.svg", "kucing.svg", "bunga.svg",
              "arnab.svg", "pokok.svg", "itik.svg", "bunga.svg", "lebah.svg"]
    step = 4.3
    k = 0
    x = -6.0
    while x < width + 6:
        name = things[(k + seed) % len(things)]
        big = name in ("pokok.svg", "rumah.svg")
        size = 2.6 if big else 1.1
        y = (-2.3 if big else -4.3) + 0.3 * math.sin(k * 1.7 + seed)
        if k % 2 == 1:
            y = 3.2 + 0.4 * math.sin(k) if name == "pokok.svg" else y
        nodes.append(sprite("Scenery %d" % k, "pictures/words/" + name, [round(x, 2), round(y, 2)],
                            [size, size], -80 if big else -70))
        k += 1
        x += step
    for c in range(int(width / 9) + 2):
        nodes.append(sprite("Cloud %d" % c, "pictures/words/awan.svg", [c * 9.0 - 3, 3.6 + 0.5 * math.sin(c)],
                            [1.6, 1.6], -90))
    nodes.append(sprite("Sun", "pictures/words/matahari.svg", [1.5, 3.9], [1.8, 1.8], -89))
    return {"name": "Scenery", "children": nodes}


def companion(width):
    """The owl that flies where the child taps the map (not on a level: the levels lie nearer the
    viewer than the tap area, so a tap on a level opens it), with the tap sparkle."""
    area = {"name": "Tap Area", "position": [round(width / 2, 2), 0, 1], "components": [
        {"type": "BoxCollider2D", "size": [round(width + 2 * VIEW_MARGIN + 24, 2), 12]},
        {"type": "PlayerMovePointClick", "playerGo": "Owl"}]}
    # Dressed from the stored outfit: the owl rig of templates/owl/ (100 units a side) at 1.5 world units.
    owl = {"name": "Owl", "position": [0.4, 2.5], "components": [
        {"type": "PlayerSkinController", "parentOwl": "Owl/Picture/Holder", "parentHat": "Owl/Picture/Parked",
         "parentHandItem": "Owl/Picture/Parked", "skinOwl": "Skins/Owl Skin", "skinHat": "Skins/Hat Skin",
         "skinHand": "Skins/Hand Skin"}], "children": [
        {"name": "Picture", "components": [
            {"type": "TweenAnimation", "id": "bob", "kind": "LocalMove", "from": [0, 0, 0], "to": [0, 0.15, 0],
             "duration": 0.8, "ease": "InOutQuad", "loops": -1, "loopType": "Yoyo", "autoPlay": True,
             "stepRate": PULSE_STEPS}], "children": [
            {"name": "Holder", "scale": [0.015, 0.015, 1]},
            {"name": "Parked", "active": False}]}]}
    skins = {"name": "Skins", "template": "templates/owl/skins.json"}
    effects = {"name": "Particle Effects", "components": [
        {"type": "PlayParticleEffect",
         "ParticleEffectPrefabs": ["templates/effects/confetti.json", "templates/effects/tap_sparkle.json",
                                   "templates/effects/star_burst.json"],
         "ParticleEffectLifetimes": [2.5, 0.8, 1.2],
         "ParticleEffectClip": ["audio/sfx/confetti.ogg", "audio/sfx/sparkle.ogg", "audio/sfx/star.ogg"]}]}
    return [area, skins, owl, effects]


def store_nodes(scene_name, first_id, game_type="Huruf", image_as_display=True):
    """The level-unlock store of a map (a root node of its own: it outlives the map) and the
    one-time import of what the map kept in level keys before it had a store."""
    file_name = scene_name.replace(" ", "")
    store = {"name": "Level Store", "components": [
        {"type": "LevelSelectionUnlock", "fileName": file_name, "playerPrefName": scene_name + " Level Index",
         "gameType": game_type, "goParentLevelSelection": "Levels", "flagUsingSvgRenderer": True,
         "btnUnlockableColor": [COMPLETED_GREEN, CURRENT_YELLOW], "flagUsingImageAsDisplay": image_as_display}]}
    importer = {"type": "LevelKeysImport", "store": {"node": "Level Store", "component": "LevelSelectionUnlock"},
                "firstLevelId": first_id}
    return store, importer


def map_scene(scene_name, title_jawi, title_rumi, controller, props, levels, scheme, seed, first_id,
              make_level=None, game_type="Huruf", things=None, sky="#CDEFFC"):
    """A map of `levels` on a path; `make_level(i, level, scheme)` makes a level node (a tracing level
    by default), `game_type` names the store's level buttons, `things` and `sky` its scenery."""
    # Every map with per-level keys shares the key names ("Level " + id ...): each map numbers its
    # levels from an id of its own, so finishing a letter never opens a word.
    for n, level in enumerate(levels):
        level["id"] = first_id + n
    width = (len(levels) - 1) * SPACING
    level_nodes = [(make_level or level_node)(i, lv, scheme) for i, lv in enumerate(levels)]
    managers = [{"type": "SoundController", "audioSourceMusic": "Music"},
                {"type": "PlayAudio", "clipButton": "audio/sfx/click.ogg"},
                {"type": "LoadScene", "delayTime": 0.35},
                {"type": controller, "gopanelTransition": "Canvas/Transition", "propsEnvironmentId": props}]
    store = []
    if scheme == "store":
        store_node, importer = store_nodes(scene_name, first_id, game_type, game_type == "Huruf")
        store = [store_node]
        managers.append(importer)
    return {"nodes": [
        {"name": "Back Key", "components": [{"type": "BackButton", "sceneNameToLoad": "home"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": sky},
            {"type": "CameraController2D", "smoothTime": 0.3, "minOrthographicSize": 3.2,
             "maxOrthographicSize": 5.4, "limitToBounds": True,
             "boundsMin": [-VIEW_MARGIN, -5.4], "boundsMax": [round(width + VIEW_MARGIN, 2), 5.4]}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music/calm.ogg", "loop": True,
                                          "playOnAwake": True}]},
        {"name": "Managers", "components": managers},
        {"name": "WordPassInfo", "components": [{"type": "WordPassInfo"}, {"type": "DontDestroy"}]},
        scenery(width, seed, things),
        {"name": "Path", "components": [
            {"type": "LineRenderer", "width": 0.32, "color": "#FFF3C4", "useWorldSpace": True, "sortingOrder": -40},
            {"type": "LineBetweenTwoObject", "lineRenderer": "Path", "parent": "Levels"}]},
        {"name": "Levels", "children": level_nodes}] + companion(width) + store + [
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Title", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                 "anchoredPosition": [0, -80], "sizeDelta": [1160, 120]},
                {"type": "Image", "color": "#FFFFFFB0", "raycastTarget": False}],
             "children": [
                {"name": "Jawi", "components": [
                    {"type": "RectTransform", "anchoredPosition": [260, 0], "sizeDelta": [600, 110]},
                    {"type": "Text", "text": title_jawi, "fontSize": 72, "color": "#264653",
                     "alignment": "MiddleCenter", "raycastTarget": False}]},
                {"name": "Rumi", "components": [
                    {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [520, 100]},
                    {"type": "Text", "text": title_rumi, "fontSize": 52, "color": "#2A9D8F",
                     "alignment": "MiddleCenter", "raycastTarget": False}]}]},
            {"name": "Button Home", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                 "anchoredPosition": [110, -110], "sizeDelta": [160, 160]},
                {"type": "Image", "sprite": PICTURES + "button_back.svg"},
                {"type": "Button", "pressedScale": 0.92, "onClick": [
                    {"target": {"node": "Managers", "component": "PlayAudio"}, "operation": "PlayAudioClipButton"},
                    {"target": {"node": "Managers", "component": "LoadScene"}, "operation": "GoToScene",
                     "argument": "home"}]}]},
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


def letters_map():
    alphabet = load("alphabet.json")["letters"]
    codes = load("letter_codes.json")["codes"]
    code_of = {}
    for c in codes:
        code_of.setdefault(c["letter"], c["code"])
    levels = []
    for n, letter in enumerate(alphabet):
        name = letter["letter"]
        if name not in code_of:
            raise SystemExit("no letter code for " + name)
        levels.append({"id": n, "word": code_of[name], "clip": "audio/letters/%s.ogg" % name,
                       "picture": "pictures/letters/%s.svg" % name})
    return levels


# Soft backdrop colours behind a word's picture, one per category in turn (as the robot's hand-off).
CATEGORY_COLOURS = [(255, 214, 165), (202, 255, 191), (155, 246, 255), (255, 198, 255), (253, 255, 182),
                    (189, 178, 255)]
WORD_PICTURE_TEMPLATE = "templates/tracing/word_picture_glow.json"
# Categories whose words came for the letters that no other word holds: they are read on the reading
# maps, and the word maps keep the levels (and level ids) they had before them.
READING_CATEGORIES = {"Harian"}


def first_codes():
    code_of = {}
    for c in load("letter_codes.json")["codes"]:
        code_of.setdefault(c["letter"], c["code"])
    return code_of


def syllables_map():
    """Open syllables: a consonant with alif, ya or wau (ba bi bu), as the first readers teach them.

    The vowel letters are the DBP spelling of an open syllable: -a alif, -i ya, -u wau.
    """
    code_of = first_codes()
    consonants = ["ba", "ta", "ca", "da", "ka", "la", "ma", "na", "pa", "ra", "sa", "ja"]
    enum = {"ba": "ba", "ta": "ta", "ca": "ca", "da": "dal", "ka": "kaf", "la": "lam", "ma": "mim",
            "na": "nun", "pa": "pa", "ra": "ro", "sa": "sin", "ja": "jim"}
    vowels = [("a", "alif"), ("i", "ya"), ("u", "wau")]
    text_of = {l["letter"]: l["text"] for l in load("alphabet.json")["letters"]}
    levels = []
    for rumi in consonants[:6]:
        letter = enum[rumi]
        for v, vowel in vowels:
            levels.append({"id": len(levels), "word": code_of[letter] + code_of[vowel],
                           "clip": "audio/syllables/%s.ogg" % (rumi[:-1] + v),
                           "text": text_of[letter] + text_of[vowel], "rumi": rumi[:-1] + v})
    return levels


def words_map(short):
    """Catalogue words: short ones (two or three letters) or the longer ones, category by category."""
    code_of = first_codes()
    levels = []
    for c, category in enumerate(load("words.json")["categories"]):
        if category["name"] in READING_CATEGORIES:
            continue
        for word in category["words"]:
            n = len(word["letters"])
            if (n <= 3) != short or any(l not in code_of for l in word["letters"]):
                continue
            if not short and n > 5:
                continue  # the longest words wait for a map of their own
            r, g, b = CATEGORY_COLOURS[c % len(CATEGORY_COLOURS)]
            levels.append({"id": len(levels), "word": "".join(code_of[l] for l in word["letters"]),
                           "clip": "audio/words/%s.ogg" % word["rumi"],
                           "picture": "pictures/words/%s.svg" % word["rumi"],
                           "template": WORD_PICTURE_TEMPLATE, "color": {"r": r, "g": g, "b": b, "a": 255},
                           "svg": "pictures/words/%s.svg" % word["rumi"], "rumi": word["rumi"]})
    return levels[:24] if not short else levels


def store_tracing_scene():
    """The tracing scene with its manager's isNewUnlockStructure set, and nothing else changed."""
    with open(os.path.join(SCENES, "tracing.json"), encoding="utf-8") as f:
        scene = json.load(f)
    managers = [c for n in scene["nodes"] for c in n.get("components", [])
                if c.get("type") == "GameManagerSukuKata"]
    if len(managers) != 1:
        raise SystemExit("tracing.json: expected one GameManagerSukuKata, found %d" % len(managers))
    managers[0]["isNewUnlockStructure"] = True
    return scene


def write(name, scene):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    # The letters, one per level in alphabet order, kept in per-level keys ("Level " + id ...).
    write("Peta Abc Besar", map_scene("Peta Abc Besar", "حروف", "Huruf", "PetaAbcBesarSceneController", 4, letters_map(), "keys", 0, 0))
    # Syllables (suku kata), kept in the map's level-unlock store and its two files: they are
    # played strictly one after another, which is what the store knows (no free levels, the
    # next one opens when the one before is done). Its ids from 1000 say where its level keys
    # were before it had a store (carried over once by LevelKeysImport).
    write("Peta Abc Kecil", map_scene("Peta Abc Kecil", "سوکو کات", "Suku Kata", "PetaAbcKecilSceneController", 1,
                                      syllables_map(), "store", 3, 1000))
    # Short catalogue words (perkataan).
    write("Peta Abc Konsonan", map_scene("Peta Abc Konsonan", "ڤرکاتاءن", "Perkataan", "PetaAbcKonsonanController", 0,
                                         words_map(True), "keys", 5, 2000))
    # Longer catalogue words by category.
    write("Peta Abc Vokal", map_scene("Peta Abc Vokal", "ڤرکاتاءن ڤنجڠ", "Perkataan Panjang", "PetaAbcVokalSceneController", 4,
                                      words_map(False), "keys", 7, 3000))
    write(STORE_TRACING_SCENE, store_tracing_scene())


if __name__ == "__main__":
    main()
