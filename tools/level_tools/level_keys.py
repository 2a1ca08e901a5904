"""Keys for the level modules: a layout wrapped by with_key gets a key in its first glass."""


def with_key(fn, dy=0.75):
    """The layout with a key just inside its first glass's mouth, where the water it catches
    pours through, so any winning play collects it (keys show only with the overlay home)."""
    def keyed(lv, **kw):
        out = fn(lv, **kw)
        for kind, transform, _ in lv.items:
            if kind == "Glass":
                x, y = (float(t) for t in transform.split()[:2])
                lv.add("Key", x, round(y + dy, 3))
                break
        return out
    keyed.__name__ = fn.__name__
    return keyed
