"""The one way our generators (levels, menu, test scenes) write a scene object: a name, its other
keys, then its components and children when it has any; and a widget's rect on the canvas."""


def obj(name, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def widget(position=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "Widget", "anchor": list(anchor), "pivot": list(pivot), "position": list(position),
            "size": list(size)}
