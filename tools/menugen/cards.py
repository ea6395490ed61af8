"""The level selection's cards: each level's own picture, as its thumbnail camera sees it, with the
level's name on a dark band along the card's foot. The pictures are made by the game itself:

    xvfb-run -a -s "-screen 0 1280x720x24" build/app/supplyrun --thumbnails content/ui/cards

which writes levelN.png and levelN_locked.png (greyed, with a padlock) for the twelve levels."""

CARDS = "ui/cards"
SIZE = (190, 142)  # the pictures' 4:3; five fit the carousel's window, 210 between their centres
BAND = 36


def picture(level, locked=False):
    return f"{CARDS}/level{level}{'_locked' if locked else ''}.png"


def card(obj, widget, text, level, method, target, open_):
    """Level `level`'s button: its picture, locked until `open_`, and its name on the band."""
    band = obj("Label", [widget((0, (SIZE[1] - BAND) / 2), (SIZE[0], BAND)),
                         {"type": "Image", "color": [0.02, 0.03, 0.02, 0.62]}, text(f"Level {level}", 22)])
    return obj(f"Level{level}", [
        widget(size=SIZE), {"type": "Image", "sprite": picture(level, not open_)},
        # The locked picture is greyed already: the card's disabled look stays opaque over the camp.
        {"type": "Button", "target": target, "method": method, "argument": level, "pressable": open_,
         "disabledColor": [1, 1, 1, 1]}], [band])
