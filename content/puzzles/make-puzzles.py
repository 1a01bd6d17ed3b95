#!/usr/bin/env python3
"""Draws each chapter's jigsaw picture, cuts it into its fifteen pieces and writes the puzzle screens.

For chapter c, in the chapter's atlas atlases/PuzzleAtlas-<c + 1>: PuzzlePicture_c.png (the whole
picture) and PuzzlePiece_c_<i>.png (its pieces, five across and three down, numbered row by row from
the top left); the board, the cursor and the screen's buttons (the map's puzzle button too) go into
PuzzleAtlas-1. And scenes/puzzle_c.json:
the board with the picture (object "c_Picture"), the pieces "c_0" ... "c_14" scattered beside it,
each with its place in the picture (DefaultPosition) and a slot marker for every grid neighbour, the
gamepad cursor and the screen's canvas. The output is committed; run this again only to change it.
Needs ImageMagick.
"""
import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
ATLASES = os.path.join(CONTENT, "atlases")
SCENES = os.path.join(CONTENT, "scenes")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

CHAPTERS = 5
COLUMNS, ROWS = 5, 3
PIECE_PX = 150          # pixels of one piece; 100 pixels make a world unit
UNIT = PIECE_PX / 100.0
CENTRE = (0.0, -0.6)    # the picture's centre on the board
PICTURE_Z = 0.0
# Sky, hills and sun of each chapter's picture.
PALETTES = [
    ("#8fc6e8", "#5f9e4a", "#f4d03f", "Meadow"),
    ("#f0b27a", "#a9713c", "#e74c3c", "Canyon"),
    ("#aed6f1", "#2e86c1", "#f9e79f", "Lake"),
    ("#d7bde2", "#6c3483", "#f5b7b1", "Forest"),
    ("#2c3e50", "#566573", "#f7f9f9", "Night"),
]


def atlas(chapter):
    """The tag of the chapter's atlas, and its folder."""
    tag = f"PuzzleAtlas-{chapter + 1}"
    return tag, os.path.join(ATLASES, tag)


SHARED, SHARED_FOLDER = atlas(0)


def draw_picture(chapter):
    sky, hills, sun, _ = PALETTES[chapter]
    width, height = COLUMNS * PIECE_PX, ROWS * PIECE_PX
    path = os.path.join(atlas(chapter)[1], f"PuzzlePicture_{chapter}.png")
    subprocess.run([
        "convert", "-size", f"{width}x{height}", f"gradient:{sky}-white",
        "-fill", sun, "-stroke", "#202020", "-strokewidth", "3", "-draw", f"circle {width * 3 // 4},{height // 4} {width * 3 // 4 + 50},{height // 4}",
        "-fill", hills, "-draw", f"ellipse {width // 4},{height} {width // 2},{height // 2} 180,360",
        "-draw", f"ellipse {width * 3 // 4},{height} {width // 2},{height * 2 // 5} 180,360",
        "-stroke", "none", "-fill", "white", "-font", FONT, "-pointsize", "56", "-gravity", "north",
        "-annotate", "+0+40", f"Chapter {chapter + 1}",
        "-strip", f"PNG32:{path}"], check=True)
    return path


def cut_pieces(chapter, picture):
    for i in range(COLUMNS * ROWS):
        row, column = divmod(i, COLUMNS)
        subprocess.run([
            "convert", picture, "-crop", f"{PIECE_PX}x{PIECE_PX}+{column * PIECE_PX}+{row * PIECE_PX}", "+repage",
            "-fill", "none", "-stroke", "#303030", "-strokewidth", "3",
            "-draw", f"rectangle 1,1 {PIECE_PX - 2},{PIECE_PX - 2}",
            "-strip", f"PNG32:{os.path.join(atlas(chapter)[1], f'PuzzlePiece_{chapter}_{i}.png')}"], check=True)


def rect(anchor_min, anchor_max, position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max,
                                                 "anchoredPosition": position, "sizeDelta": size}}


def glyph():
    return {"name": "ButtonIcon", "components": [rect([1, 0], [1, 0], [-6, 6], [28, 28]),
                                                 {"type": "Image", "fields": {"color": [1, 1, 1, 0], "raycastTarget": False}}]}


def caption(component_id, size, font_size):
    return {"name": "Text", "components": [rect([0, 0], [1, 1], [0, 0], size),
                                           {"type": "Text", "id": component_id, "fields": {
                                               "fontSize": font_size, "alignment": "MiddleCenter",
                                               "color": [1, 1, 1, 1], "raycastTarget": False}}]}


def place(i):
    """Where piece i lies before the player moves it: two columns on each side of the picture."""
    spot = [(-7.6, 2.1), (-5.9, 2.1), (5.9, 2.1), (7.6, 2.1),
            (-7.6, 0.5), (-5.9, 0.5), (5.9, 0.5), (7.6, 0.5),
            (-7.6, -1.1), (-5.9, -1.1), (5.9, -1.1), (7.6, -1.1),
            (-6.75, -2.7), (6.75, -2.7), (0.0, -3.9)][(i * 7) % 15]
    return [spot[0], spot[1], round(-10 + i * 0.1, 2)]


def default_position(i):
    row, column = divmod(i, COLUMNS)
    x = CENTRE[0] + (column - (COLUMNS - 1) / 2) * UNIT
    y = CENTRE[1] + ((ROWS - 1) / 2 - row) * UNIT
    return [round(x, 3), round(y, 3), 0]


def piece(chapter, i):
    row, column = divmod(i, COLUMNS)
    slots = []
    for name, dc, dr in (("SlotLeft", -1, 0), ("SlotRight", 1, 0), ("SlotUp", 0, -1), ("SlotDown", 0, 1)):
        c, r = column + dc, row + dr
        if not (0 <= c < COLUMNS and 0 <= r < ROWS):
            continue
        neighbour = r * COLUMNS + c
        slots.append({"name": name, "position": [dc * UNIT, -dr * UNIT, 0],
                      "components": [{"type": "JigsawPartSlot", "fields": {"slotObject": {"ref": piece_id(neighbour)}}}]})
    return {"name": f"{chapter}_{i}", "id": piece_id(i), "position": place(i),
            "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": atlas(chapter)[0], "name": f"PuzzlePiece_{chapter}_{i}"},
                                                      "sortingOrder": 1}},
                {"type": "BoxCollider2D", "fields": {"size": [UNIT, UNIT]}},
                {"type": "JigsawPart", "fields": {"DefaultPosition": default_position(i)}}],
            "children": slots}


def piece_id(i):
    return 2000 + i


def scene(chapter):
    board = {"name": "Board", "children": [
        {"name": "Frame", "position": [CENTRE[0], CENTRE[1], 1],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": SHARED, "name": "PuzzleBoard"},
                                                             "sortingOrder": 0}}]},
        {"name": f"{chapter}_Picture", "position": [CENTRE[0], CENTRE[1], PICTURE_Z],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": atlas(chapter)[0], "name": f"PuzzlePicture_{chapter}"},
                                                             "sortingOrder": 2}},
                        {"type": "JigsawFullImage"}]},
        *[piece(chapter, i) for i in range(COLUMNS * ROWS)]]}
    cursor = {"name": "PuzzleCursor", "position": [0, 0, -11],
              "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": SHARED, "name": "PuzzleCursor"},
                                                                  "sortingOrder": 5}},
                             {"type": "GamepadPuzzleCursor", "fields": {"_sensitivity": 1}}]}
    canvas = {"name": "PuzzleCanvas", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 10}}, {"type": "RectTransform"},
        {"type": "UIPuzzleCanvas", "fields": {"_localKitPreffix": "ui.puzzle.name.",
                                              "_puzzleHeaderText": {"ref": 3001}, "_puzzleName": {"ref": 3002}}}],
        "children": [
            {"name": "Header", "components": [rect([0.5, 1], [0.5, 1], [0, -40], [700, 60]),
                                              {"type": "Text", "id": 3001, "fields": {
                                                  "fontSize": 40, "alignment": "MiddleCenter",
                                                  "color": [1, 0.95, 0.8, 1], "raycastTarget": False}}]},
            {"name": "Name", "components": [rect([0.5, 1], [0.5, 1], [0, -92], [700, 40]),
                                            {"type": "Text", "id": 3002, "fields": {
                                                "fontSize": 26, "alignment": "MiddleCenter",
                                                "color": [1, 1, 1, 0.9], "raycastTarget": False}}]},
            {"name": "ExitButton", "components": [
                rect([0, 1], [0, 1], [96, -50], [160, 64]),
                {"type": "Image", "fields": {"sprite": {"atlas": SHARED, "name": "PuzzleExitButton"}}},
                {"type": "Button"},
                {"type": "UIPuzzleExitButton", "fields": {"_buttonText": {"ref": 3003}}}],
             "children": [caption(3003, [0, 0], 26), glyph()]},
            {"name": "BackwardButton", "components": [
                rect([0, 0], [0, 0], [60, 60], [80, 80]),
                {"type": "Image", "fields": {"sprite": {"atlas": SHARED, "name": "PuzzleBackward"}}},
                {"type": "Button"},
                {"type": "UIPuzzleChangeButton", "fields": {"Mode": "Backward"}}],
             "children": [glyph()]},
            {"name": "ForwardButton", "components": [
                rect([1, 0], [1, 0], [-60, 60], [80, 80]),
                {"type": "Image", "fields": {"sprite": {"atlas": SHARED, "name": "PuzzleForward"}}},
                {"type": "Button"},
                {"type": "UIPuzzleChangeButton", "fields": {"Mode": "Forward"}}],
             "children": [glyph()]}]}
    return {"format": 1, "name": f"puzzle_{chapter}", "objects": [board, cursor, canvas]}


def icon(name, size, colour, label, shape):
    w, h = size
    draw = {"round": f"roundrectangle 2,2 {w - 3},{h - 3} 10,10",
            "left": f"polygon {w - 6},4 6,{h // 2} {w - 6},{h - 4}",
            "right": f"polygon 6,4 {w - 6},{h // 2} 6,{h - 4}",
            "ring": f"circle {w // 2},{h // 2} {w // 2},3"}[shape]
    args = ["convert", "-size", f"{w}x{h}", "xc:none", "-fill", colour, "-stroke", "#202020", "-strokewidth", "2",
            "-draw", draw]
    if label:
        args += ["-stroke", "none", "-fill", "white", "-font", FONT, "-pointsize", str(h // 3), "-gravity", "center",
                 "-annotate", "+0+0", label]
    subprocess.run(args + ["-strip", f"PNG32:{os.path.join(SHARED_FOLDER, name + '.png')}"], check=True)


def main():
    for chapter in range(CHAPTERS):
        tag, folder = atlas(chapter)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "atlas.json"), "w") as out:
            out.write(f'{{"maxSize": 2048, "padding": 2, "path": "Assets/Atlases/Puzzles/{tag}.spriteatlas"}}\n')
    subprocess.run(["convert", "-size", f"{COLUMNS * PIECE_PX + 24}x{ROWS * PIECE_PX + 24}", "xc:#3b2a1a",
                    "-fill", "#5a4330", "-draw", f"rectangle 10,10 {COLUMNS * PIECE_PX + 13},{ROWS * PIECE_PX + 13}",
                    "-strip", f"PNG32:{os.path.join(SHARED_FOLDER, 'PuzzleBoard.png')}"], check=True)
    icon("PuzzleCursor", (48, 48), "#ffffff80", "", "ring")
    icon("PuzzleExitButton", (160, 64), "#b04030", "", "round")
    icon("PuzzleBackward", (80, 80), "#4a7bd0", "", "left")
    icon("PuzzleForward", (80, 80), "#4a7bd0", "", "right")
    icon("PuzzleButton", (96, 80), "#8e44ad", "Puzzle", "round")
    for chapter in range(CHAPTERS):
        cut_pieces(chapter, draw_picture(chapter))
        with open(os.path.join(SCENES, f"puzzle_{chapter}.json"), "w") as out:
            json.dump(scene(chapter), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
