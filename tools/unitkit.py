"""Small building blocks shared by the unit, effect and line-up generators: node and component
records in the template format, team colours that a variant can swap, and a compact JSON writer.

A part's colour may be a team slot ("$main", "$light", "$dark") instead of a fixed "#RRGGBB":
the blue body resolves the slots to the blue palette, and a red variant is a small patch that
re-colours exactly the nodes that use a slot (see team_patch).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
CONFIG = os.path.join(ASSETS, "myjson", "game_config.json")

TEAMS = {
    "blue": {"$main": "#3F86E8", "$light": "#8CC4FF", "$dark": "#1F4D9C"},
    "red": {"$main": "#E0483C", "$light": "#FF9A8C", "$dark": "#962418"},
}

# Shared colours of the figures.
SKIN = "#FFD3A8"
EYE = "#2B2233"
STEEL = "#C9D1DB"
STEEL_DARK = "#7D8794"
WOOD = "#9A6436"
WOOD_DARK = "#6B4222"
LEATHER = "#7A4E2D"
GOLD = "#FFC93C"
GOLD_DARK = "#C98A12"
SHADOW = "#00000059"


def r(v):
    """Rounds numbers for the files (3 decimals; ints stay ints)."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    if isinstance(v, float):
        f = round(v, 3)
        return int(f) if f == int(f) else f
    return v


def mesh(shape, size, color, texture=None, unlit=False):
    material = {"color": color}
    if texture:
        material["mainTexture"] = texture
    if unlit:
        material["unlit"] = True
    return {"type": "MeshRenderer", "shape": shape, "size": r(list(size)), "material": material}


def node(name, pos=(0, 0, 0), rot=None, components=None, children=None, active=None, scale=None):
    n = {"name": name}
    if any(pos):
        n["position"] = r(list(pos))
    if rot and any(rot):
        n["rotation"] = r(list(rot))
    if scale is not None:
        n["scale"] = r(scale)
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = components
    if children:
        n["children"] = [c for c in children if c]
    return n


def part(name, shape, size, pos, color, rot=None, children=None, texture=None):
    """A visible piece of a figure: a node with one MeshRenderer."""
    return node(name, pos, rot, [mesh(shape, size, color, texture)], children)


def scaled(tree, k):
    """A copy of tree drawn k times larger: positions, mesh sizes and particle sizes grow; the
    node scales stay 1, since the code sets a unit's own scale from its kind."""
    if isinstance(tree, list):
        return [scaled(x, k) for x in tree]
    if not isinstance(tree, dict):
        return tree
    out = dict(tree)
    if "position" in out:
        out["position"] = r([v * k for v in out["position"]])
    if out.get("type") == "MeshRenderer":
        if "size" in out:
            out["size"] = r([v * k for v in out["size"]])
        if "offset" in out:
            out["offset"] = r([v * k for v in out["offset"]])
    if out.get("type") == "ParticleSystem":
        for key in ("startSize", "startSpeed", "shapeRadius"):
            if key in out:
                out[key] = r(out[key] * k)
    for key in ("children", "components"):
        if key in out:
            out[key] = scaled(out[key], k)
    return out


def uses_slot(color):
    return isinstance(color, str) and color.startswith("$")


def resolve(tree, palette):
    """A copy of tree with every team slot replaced by the palette's colour."""
    if isinstance(tree, dict):
        out = {}
        for k, v in tree.items():
            if k == "color" and uses_slot(v):
                out[k] = palette[v]
            else:
                out[k] = resolve(v, palette)
        return out
    if isinstance(tree, list):
        return [resolve(x, palette) for x in tree]
    return tree


def team_patch(n, palette):
    """The children patch that re-colours every team-coloured mesh below n (None if none)."""
    out = []
    for ch in n.get("children", []):
        entry = {"name": ch["name"]}
        comps = [c for c in ch.get("components", []) if c.get("type") == "MeshRenderer"]
        if comps and uses_slot(comps[0]["material"]["color"]):
            entry["components"] = [{"type": "MeshRenderer", "material": {"color": palette[comps[0]["material"]["color"]]}}]
        sub = team_patch(ch, palette)
        if sub:
            entry["children"] = sub
        if len(entry) > 1:
            out.append(entry)
    return out


def check_unique_names(n, where=""):
    """Patches address children by name, so siblings must be told apart."""
    names = [c["name"] for c in n.get("children", [])]
    dup = {x for x in names if names.count(x) > 1}
    if dup:
        raise SystemExit(f"{where}/{n['name']}: children share the names {sorted(dup)}")
    for c in n.get("children", []):
        check_unique_names(c, f"{where}/{n['name']}")


def dumps(obj, indent=0):
    """JSON with one line per node header and per component: short files that diff well."""
    pad = " " * indent
    if isinstance(obj, dict) and "children" in obj:
        head = {k: v for k, v in obj.items() if k not in ("children", "components")}
        lines = [pad + "{" + json.dumps(head, ensure_ascii=False)[1:-1]]
        if "components" in obj:
            comps = ",\n".join(pad + "  " + json.dumps(c, ensure_ascii=False) for c in obj["components"])
            lines[-1] += (", " if head else "") + '"components": [\n' + comps + "\n" + pad + " ]"
        lines[-1] += (", " if len(obj) > 1 else "") + '"children": ['
        body = ",\n".join(dumps(c, indent + 2) for c in obj["children"])
        return "\n".join(lines) + "\n" + body + "\n" + pad + "]}"
    return pad + json.dumps(obj, ensure_ascii=False)


def write(rel_path, obj, written):
    """Writes assets/<rel_path>.json; records it in `written` (path -> text) for the stale check."""
    text = dumps(obj) + "\n"
    full = os.path.join(ASSETS, rel_path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    written[rel_path] = text


def remove_stale(folders, written):
    """Deletes generated files that the generator no longer writes (renamed kinds)."""
    gone = []
    for folder in folders:
        base = os.path.join(ASSETS, folder)
        for dirpath, _dirs, files in os.walk(base):
            for f in files:
                if not f.endswith(".json"):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, f), ASSETS)[:-5].replace(os.sep, "/")
                if rel not in written:
                    os.remove(os.path.join(dirpath, f))
                    gone.append(rel)
    return gone


def load_config():
    with open(CONFIG, encoding="utf-8") as f:
        return json.load(f)


# Triangles the renderer makes of each shape (round shapes have 16 segments, spheres 8 rings).
TRIANGLES = {"Box": 12, "Plane": 2, "Billboard": 2, "Sphere": 224, "Capsule": 256, "Cylinder": 64, "Cone": 48}


def triangles(tree):
    """Roughly what one instance costs to draw; units come by the hundred, so keep it low."""
    n = sum(TRIANGLES[c["shape"]] for c in tree.get("components", []) if c.get("type") == "MeshRenderer")
    return n + sum(triangles(ch) for ch in tree.get("children", []))
