"""The one way our generators write a scene object: a name, its other keys, then its components
and children when it has any."""


def obj(name, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o
