"""The flipping-glass challenge's level (class "flip"), for make_levels.py, which writes it into
assets/Levels/flip. One endless level: a lidded glass of water stands on a hot platform in the
middle, with a lower hot platform to each side to land on; whatever misses them falls out and
ends the run. The glass's face is left to the mode (it shows excited while flying, smiles on a
scored landing), so it never changes by itself.
"""
import json

LEVEL_CLASS = "flip"

GLASS = json.dumps({"manualSmile": True, "manualExcited": True, "disableTheme": False},
                   separators=(",", ":"))


def hot_board(lv, x, y, w, h=0.4):
    return lv.add("HotBoardStatic", x, y, 0,
                  json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))


def levels(Level):
    lv = Level("level_1")
    hot_board(lv, 0, -2.2, 3.2)
    hot_board(lv, -2.7, -3.4, 1.4)
    hot_board(lv, 2.7, -3.4, 1.4)
    lv.add("Glass", 0, -2.0 + 0.91, 0, GLASS)
    # Nothing is drawn in this mode; the hint only keeps the level text's shape.
    lv.hint((-1.0, 3.5), (1.0, 3.5))
    lv.budget(0)
    return [lv]
