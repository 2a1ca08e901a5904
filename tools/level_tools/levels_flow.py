"""Main levels with conveyor belts and the fish, for make_levels.py: add_to(LEVELS) puts them at
their own numbers (33 to 36) whatever other modules have added, so the order of the import lines
does not matter.

A belt's data is its size and its speed (world units a second, positive carrying toward +x). Its
collider leaves out the belt strip along its top (0.165 units): things on a belt at y of height h
ride at y + h / 2 - 0.165. Drops roll, so a belt carries water only slowly on the flat; a belt
tilted a little against the water shows best that it carries. The fish has no data: it rests
until the stroke ends, falls until it meets water and then swims with it.
"""
import json

BELT_STRIP = 0.165


def conveyor(lv, x, y, w, speed, h=0.4, angle=0):
    data = json.dumps({"size": {"x": w, "y": h}, "speed": speed}, separators=(",", ":"))
    return lv.add("ConveyorStatic", x, y, angle, data)


def fish(lv, x, y):
    return lv.add("Fish", x, y, 0, "")


def belt_back(lv, gx=-3.3, floor=-4.5):
    """The slope throws the water onto the far end of a belt that leans down toward a stop; the
    belt carries it back uphill to the glass at its near end (standing still, it would keep it)."""
    lv.pipe(-4.6, 4.6, 110)
    conveyor(lv, 0.6, -1.4, 5.6, -3.5, angle=-2)  # any steeper, the pool stalls at the stop
    lv.board_static(3.55, -1.0, 1.4, 0.3, 90)  # the stop at the belt's far end
    (lv.glass(gx, floor, wall=-1, wall_height=3.5, wall_at=0.9)
     .ramp((-4.9, 2.6), (1.6, 0.2)))


def glass_on_the_belt(lv, gx=-2.2, floor=-4.3):
    """The glass rides the belt to the stop at its end: pour where it will be, not where it is."""
    conveyor(lv, -0.5, floor - (0.2 - BELT_STRIP), 5.0, 1.5)  # its riding surface at floor
    lv.board_static(2.15, floor + 0.3, 0.6, 0.3, 90)  # the stop
    lv.pipe(-3.6, 4.6, 120)
    data = '{"manualSmile":false,"manualExcited":false,"disableTheme":false}'
    lv.add("Glass", gx, floor + 0.91, 0, data)
    lv.ramp((-4.4, 1.35), (-1.4, 0.56))


def fish_on_the_ledge(lv, gx=-2.8, floor=-4.0):
    """A fish sits on a ledge right under the pipe and splits the stream: the water splashes off
    it both ways, so the slope must reach under both splashes."""
    (lv.pipe(2.5, 4.6, 120)
     .board_static(2.5, 2.75, 0.5, 0.3)
     .board_static(3.6, 1.0, 1.0)
     .board_static(-0.8, 0.05, 1.0)
     .glass(gx, floor, wall=-1, wall_height=4.0, wall_at=0.9)
     .hint((3.6, 1.45), (-0.45, 0.36)))
    fish(lv, 2.5, 3.15)


def fish_in_the_glass(lv, gx=-1.9, floor=-4.6):
    """A fish waits at the slope's high end, by the stream: the water that fills the glass
    washes over it. (Lying in the glass, it kept the glass from counting as full.)"""
    (lv.pipe(0.6, 4.6, 130)
     .glass(gx, floor, wall=-1, wall_height=4.0, wall_at=0.9)
     .ramp((1.6, -0.4), (-1.3, -1.3)))
    fish(lv, 1.2, 0.8)  # over the slope's high end


FLOW_LEVELS = [(33, belt_back), (34, glass_on_the_belt), (35, fish_on_the_ledge),
               (36, fish_in_the_glass)]


def add_to(levels):
    for number, fn in FLOW_LEVELS:
        levels.insert(number - 1, fn)
