#!/usr/bin/env python3
"""Writes the reading maps and the reading game (assets/scenes/Peta Membaca *.json, Membaca Huruf Jawi*.json)
and the word pictures of the reading levels (assets/templates/minigames/membaca/words/*.json).

A reading level is one letter and one catalogue word that holds it, read card by card. The levels follow
the alphabet, the order Jawi is taught. "Peta Membaca Awal" reads each letter at the start of a word and
keeps its progress in per-level keys ("Membaca Level " + id ...); "Peta Membaca Akhir" reads each letter
inside or at the end of a word and keeps it in its level-unlock store (PetaMembacaAkhir.dat and
PetaMembacaAkhirStar.dat). Of the words that hold a letter there the shortest is taken (the first in the
catalogue among equals), so a child reads the letter in a word it can take in at a glance.

The word card shows the word joined with the level's letter marked, in the form its place gives it:
isolated, initial, medial or final, named in the level's data (wordLetters, letterIndex, letterForm).
Run it again after changing the alphabet or the catalogue, and commit what it writes.
"""
import copy
import json
import os

import make_map_scenes as maps

ROOT = maps.ROOT
SCENES = maps.SCENES
WORD_TEMPLATES = "templates/minigames/membaca/words/"
GAME_KEYS = "Membaca Huruf Jawi"
GAME_STORE = "Membaca Huruf Jawi store"
CARD_TEMPLATES = "templates/minigames/membaca/"


def letter_forms():
    alphabet = maps.load("alphabet.json")["letters"]
    return [l["letter"] for l in alphabet], {l["letter"]: l for l in alphabet}


def form_at(letters, index, by_name):
    """The joined form of letters[index] in the word: whether it joins the letter before and the next."""
    joins_before = index > 0 and by_name[letters[index - 1]]["joins"] == "both"
    joins_after = index + 1 < len(letters) and by_name[letters[index]]["joins"] == "both"
    return {(False, False): "isolated", (False, True): "initial", (True, True): "medial",
            (True, False): "final"}[(joins_before, joins_after)]


def catalogue_words():
    words = []
    for category in maps.load("words.json")["categories"]:
        words.extend(category["words"])
    return words


def reading_levels(at_start):
    """One level per letter that some word holds at the start (or inside and at the end)."""
    order, by_name = letter_forms()
    words = catalogue_words()
    levels = []
    for letter in order:
        found = None
        for word in words:
            places = [i for i, l in enumerate(word["letters"]) if l == letter]
            places = [i for i in places if i == 0] if at_start else [i for i in places if i > 0]
            if places and (found is None or len(word["letters"]) < len(found[0]["letters"])):
                found = (word, places[-1] if not at_start else 0)
        if found is None:
            continue
        word, index = found
        form = form_at(word["letters"], index, by_name)
        levels.append({"id": len(levels), "letter": letter, "word": word, "index": index, "form": form,
                       "letters": [by_name[l]["text"] for l in word["letters"]],
                       "mark": by_name[letter]["forms"][form] or by_name[letter]["text"]})
    return levels


def word_template(rumi):
    """The word's picture for the picture card (a world-space sprite the card holds)."""
    return {"nodes": [{"name": "Picture", "components": [
        {"type": "SpriteRenderer", "sprite": "pictures/words/%s.svg" % rumi, "size": [2.1, 2.1], "sortingOrder": 13},
        {"type": "TweenAnimation", "id": "breathe", "kind": "Scale", "from": [0.94, 0.94, 1], "to": [1.04, 1.04, 1],
         "duration": 0.9, "ease": "InOutQuad", "loops": -1, "loopType": "Yoyo", "autoPlay": True}]}]}


def reading_level_node(game_scene):
    def make(i, level, scheme):
        node = maps.level_node(i, {"id": level["id"], "word": "", "clip": "", "text": level["mark"]}, scheme)
        word = level["word"]
        button = {"levelName": game_scene, "goPanelTransition": "Canvas/Transition In", "scaleOffsetX": 0.12,
                  "scaleOffsetY": 0.12, "word": word["rumi"], "clipWord": "audio/words/%s.ogg" % word["rumi"],
                  "imageWordPrefab": WORD_TEMPLATES + word["rumi"] + ".json",
                  "svgWord": "pictures/jawi/words/%s.svg" % word["rumi"],
                  "clipLetter": "audio/letters/%s.ogg" % level["letter"],
                  "svgLetter": "pictures/letters/%s.svg" % level["letter"],
                  "wordLetters": level["letters"], "letterIndex": level["index"], "letterForm": level["form"]}
        components = [c for c in node["components"]
                      if c["type"] not in ("LevelUnlock", "ButtonLevelSelectionClick",
                                           "ButtonLevelSelectionClickNewUnlockable")]
        if scheme == "keys":
            own = [{"type": "MembacaLevelUnlock", "unlockType": "Free" if i == 0 else "Unlock", "levelId": level["id"]},
                   dict({"type": "MembacaButtonLevelSelectionClick"}, **button)]
        else:
            own = [dict({"type": "MembacaButtonLevelSelectionClickNew", "setQuestionIndex": i}, **button)]
        node["components"] = own + components
        # The level shows its letter as it stands in the word; a name for the robots and the tests.
        node["children"][4]["name"] = "Letter"
        return node
    return make


# The reading corner's scenery: books, lamps and the things of the new words among the garden's.
READING_THINGS = ["pokok.svg", "buku.svg", "bunga.svg", "azan.svg", "pokok.svg", "kucing.svg", "buku.svg",
                  "arnab.svg", "pokok.svg", "sultan.svg", "bunga.svg", "lebah.svg"]


def reading_map(scene_name, title_jawi, title_rumi, controller, levels, scheme, game_scene, seed, sky):
    scene = maps.map_scene(scene_name, title_jawi, title_rumi, controller, 0, levels, scheme, seed, 0,
                           make_level=reading_level_node(game_scene), game_type="Membaca",
                           things=READING_THINGS, sky=sky)
    for node in scene["nodes"]:
        if node["name"] == "Managers":  # a new map: no level keys of an older one to carry over
            node["components"] = [c for c in node["components"] if c["type"] != "LevelKeysImport"]
    return scene


# ---- the reading game -------------------------------------------------------------------------------

CARD_W, CARD_H = 3.8, 3.7
# Two rows of four, read from the right as Jawi is: 0-3 above, 4-7 below.
CARD_X = [6.3, 2.1, -2.1, -6.3]
CARD_Y = [1.55, -2.55]


def card_template(name, content_children):
    tweens = [
        {"type": "TweenAnimation", "id": "select", "kind": "Scale", "from": [1.18, 1.18, 1], "to": [1, 1, 1],
         "duration": 0.35, "ease": "OutBack"},
        {"type": "TweenAnimation", "id": "pulse", "kind": "Scale", "from": [1, 1, 1], "to": [1.1, 1.1, 1],
         "duration": 0.45, "ease": "InOutQuad", "loops": 4, "loopType": "Yoyo"}]
    background = {"name": "Background", "children": [
        {"name": "Colour", "components": [{"type": "SpriteRenderer", "sprite": CARD_TEMPLATES + "pictures/card_back.svg",
                                           "size": [CARD_W, CARD_H], "sortingOrder": 10,
                                           "color": "#95A4A6"}]},
        {"name": "Face", "components": [{"type": "SpriteRenderer", "sprite": CARD_TEMPLATES + "pictures/card_face.svg",
                                         "size": [CARD_W - 0.44, CARD_H - 0.44], "sortingOrder": 11}]}]}
    return {"nodes": [{"name": name, "components": [{"type": "ClickableMembacaHuruf"},
                                                    {"type": "BoxCollider2D", "size": [CARD_W, CARD_H]}] + tweens,
                       "children": [background] + content_children}]}


def card_templates():
    letter = card_template("Letter Card", [
        {"name": "Letter", "position": [0, 0.05], "components": [
            {"type": "SpriteRenderer", "size": [2.5, 2.5], "sortingOrder": 12, "color": "#264653"}]}])
    word = card_template("Word Card", [
        {"name": "Word Picture", "position": [0, 0.05], "components": [
            {"type": "SpriteRenderer", "size": [3.0, 1.7], "sortingOrder": 12, "color": "#264653"}]},
        {"name": "Marked Word", "position": [0, 0.1], "components": [
            {"type": "TextMesh", "text": "", "font": "fonts/NotoNaskhArabic-Bold.ttf", "fontSize": 0.95,
             "color": "#264653", "sortingOrder": 12}]}])
    picture = card_template("Picture Card", [
        {"name": "Picture", "position": [0, 0.55]},
        {"name": "Rumi", "position": [0, -1.4], "components": [
            {"type": "TextMesh", "text": "", "font": "fonts/ComicNeue-Bold.otf", "fontSize": 0.42,
             "color": "#2A9D8F", "sortingOrder": 13}]},
        {"name": "Jawi", "position": [0, -0.85], "components": [
            {"type": "SpriteRenderer", "size": [2.6, 0.8], "sortingOrder": 13, "color": "#264653"}]}])
    return {"letter_card": letter, "word_card": word, "picture_card": picture}


def compliment_nodes():
    with open(os.path.join(SCENES, "tracing.json"), encoding="utf-8") as f:
        tracing = json.load(f)
    canvas = next(n for n in tracing["nodes"] if n["name"] == "Canvas")
    return [copy.deepcopy(c) for c in canvas["children"] if c["name"].startswith("Compliment ")]


def reading_game(store):
    """The reading game's scene, on the frame of the other mini games (its canvas is theirs)."""
    with open(os.path.join(SCENES, "Siapa Nama Saya.json"), encoding="utf-8") as f:
        base = json.load(f)
    canvas = copy.deepcopy(next(n for n in base["nodes"] if n["name"] == "Canvas"))
    canvas["children"] = [c for c in canvas["children"] if c["name"] != "Counter"]
    back_to_map = [{"target": {"node": "Managers", "component": "PlayAudio"}, "operation": "PlayAudioClipButton"},
                   {"target": {"node": "Back Key", "component": "BackButton"}, "operation": "GoBack"}]
    for child in canvas["children"]:
        if child["name"] == "Panel Game Over":  # its home button leads back to the map, as the corner's
            box = next(c for c in child["children"] if c["name"] == "Box")
            home = next(c for c in box["children"] if c["name"] == "Home Button")
            for c in home["components"]:
                if c["type"] == "Button":
                    c["onClick"] = copy.deepcopy(back_to_map)
            for c in home["children"][0]["components"]:
                if c.get("sprite") == "pictures/ui/home.svg":
                    c["sprite"] = "templates/maps/pictures/button_back.svg"
            for c in box["children"][0]["components"]:  # the game's own picture over the stars
                if c.get("sprite"):
                    c["sprite"] = "pictures/ui/book.svg"
        if child["name"] == "Button Home":  # back to the reading map, its next level pulsing
            for c in child["components"]:
                if c["type"] == "Button":
                    c["onClick"] = copy.deepcopy(back_to_map)

            def arrow(node):
                for c in node.get("components", []):
                    if c.get("sprite") == "pictures/ui/home.svg":
                        c["sprite"] = "templates/maps/pictures/button_back.svg"
                for n in node.get("children", []):
                    arrow(n)
            arrow(child)
    compliments = compliment_nodes()
    canvas["children"] = canvas["children"][:-2] + compliments + canvas["children"][-2:]
    effects = [copy.deepcopy(n) for n in base["nodes"] if n["name"] in ("Effects Canvas", "Particle Effects")]
    points = [{"name": "Point %d" % (i + 1), "position": [CARD_X[i % 4], CARD_Y[i // 4]]} for i in range(8)]
    game = {"type": "MembacaHurufJawi", "isNewUnlockStructure": store, "gopanelTransition": "Canvas/Transition",
            "clipCompliment": ["audio/praise/bagus.ogg", "audio/praise/pandai.ogg", "audio/praise/hebat.ogg",
                               "audio/praise/syabas.ogg"],
            "btnRestart": "Canvas/Panel Game Over/Box/Restart Button",
            "star": ["Canvas/Panel Game Over/Box/Slot %d/Star" % s for s in (1, 2, 3)],
            "starPrefab": "templates/tracing/flying_star.json", "goFlyingStarParent": "Canvas/Flying Stars",
            "panelGameOver": "Canvas/Panel Game Over", "clipInstruction": "audio/prompts/membaca.ogg",
            "hurufPrefabs": CARD_TEMPLATES + "letter_card.json", "wordPrefabs": CARD_TEMPLATES + "word_card.json",
            "flashCardPrefabs": CARD_TEMPLATES + "picture_card.json",
            "spawnAnswerPoints": ["Card Points/" + p["name"] for p in points], "listOfAnswerGo": [None] * 8,
            "parentGameplay": "Card Points",
            "goComplimentAnimation": ["Canvas/" + c["name"] for c in compliments],
            "clipAllCompliment": "audio/praise/semua.ogg"}
    scenery = {"name": "Scenery", "children": [
        maps.sprite("Room", "templates/minigames/pictures/room.svg", [0, 0], [26, 10.8], -100),
        maps.sprite("Books", "pictures/words/buku.svg", [8.6, -4.3], [1.2, 1.2], -92),
        maps.sprite("Lamp", "pictures/words/lilin.svg", [-8.7, -4.2], [1.1, 1.1], -92)]}
    return {"nodes": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#FFE8B8"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music/play.ogg", "loop": True,
                                          "volume": 0.8, "playOnAwake": True}]},
        {"name": "Back Key", "components": [{"type": "BackButton", "previousSetScene": True,
                                             "sceneNameToLoad": "home"}]},
        # The owl's catalogues: a finished reading level counts towards the outfits earned by playing.
        {"name": "Skins", "template": "templates/owl/skins.json"},
        {"name": "Managers", "components": [{"type": "PlayAudio", "clipButton": "audio/sfx/click.ogg"},
                                            {"type": "LoadScene", "delayTime": 0.35}, game]},
        scenery,
        # A tap that finds no card to read (a waiting one, or beside them) makes the next one pulse.
        {"name": "Missed Taps", "position": [0, 0, 1], "components": [
            {"type": "BoxCollider2D", "size": [40, 12]}, {"type": "MembacaMissedTap"}]},
        {"name": "Card Points", "children": points},
        canvas] + effects}


def write_json(path, data, compact=False):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=None if compact else 1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    awal = reading_levels(True)
    akhir = reading_levels(False)
    covered = {l["letter"] for l in awal} | {l["letter"] for l in akhir}
    order, _ = letter_forms()
    if covered != set(order):
        raise SystemExit("no reading level for " + ", ".join(l for l in order if l not in covered))
    templates = os.path.join(ROOT, "assets", WORD_TEMPLATES)
    os.makedirs(templates, exist_ok=True)
    wanted = sorted({l["word"]["rumi"] for l in awal + akhir})
    for name in os.listdir(templates):
        if name[:-len(".json")] not in wanted:
            os.remove(os.path.join(templates, name))
    for rumi in wanted:
        write_json(os.path.join(templates, rumi + ".json"), word_template(rumi), compact=True)
    for name, card in card_templates().items():
        write_json(os.path.join(ROOT, "assets", CARD_TEMPLATES, name + ".json"), card)
    maps.write(GAME_KEYS, reading_game(False))
    maps.write(GAME_STORE, reading_game(True))
    # Letters at the start of a word, kept in per-level keys.
    maps.write("Peta Membaca Awal", reading_map("Peta Membaca Awal", "حروف د اول", "Huruf di Awal",
                                                "PetaMembacaAwalSceneController", awal, "keys", GAME_KEYS, 2,
                                                "#FCE9C8"))
    # Letters inside or at the end of a word, kept in the map's level-unlock store and its two files.
    maps.write("Peta Membaca Akhir", reading_map("Peta Membaca Akhir", "تڠه دان اخير", "Tengah & Akhir", "PetaMembacaAkhirSceneController",
                                                 akhir, "store", GAME_STORE, 9, "#DDF4E4"))


if __name__ == "__main__":
    main()
