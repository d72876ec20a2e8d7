"""Particle effects of the units (their "attack", "skill" and running effects), the flying
bullet models and the skill effect templates. Used by gen_units.py.

A unit's "attack" and "skill" effects are nodes with a ParticlesCon and a ParticleSystem that
does not loop, so each hides itself when done; an arrow-rain (type 4) user waits for its
"skill" effect to finish before the rain lands, so that one must end by itself. A spin
(type 3) keeps its effect going until the skill state leaves, so it may loop.
"""
from unitkit import STEEL, WOOD, mesh, node, part, r

SKILL_BLINK, SKILL_CHARGE, SKILL_SPIN, SKILL_RAIN = 1, 2, 3, 4


def particles(duration, lifetime, speed, size, color, end_color, count=0, rate=0.0, loop=False,
              shape="Sphere", radius=0.2, angle=25, gravity=0.0, end_size=0.3, play=True, seed=0):
    ps = {"type": "ParticleSystem", "duration": duration, "loop": loop, "startLifetime": lifetime,
          "startSpeed": speed, "startSize": size, "startColor": color, "endColor": end_color,
          "endSizeScale": end_size, "rateOverTime": rate, "shape": shape, "shapeRadius": radius,
          "gravityModifier": gravity, "playOnAwake": play}
    if shape == "Cone":
        ps["shapeAngle"] = angle
    if count:
        ps["bursts"] = [{"time": 0, "count": count}]
    burst = count + int(rate * lifetime) + 4
    ps["maxParticles"] = max(8, burst * 2)
    if seed:
        ps["randomSeed"] = seed
    return r_dict(ps)


def r_dict(d):
    return {k: r(v) if isinstance(v, (float, list)) else v for k, v in d.items()}


def effect(name, pos, system, extra=None):
    """A named effect a unit plays through ParticlesCon."""
    system = dict(system, playOnAwake=False)  # plays only when the unit asks
    comps = [{"type": "ParticlesCon"}, system]
    return node(name, pos, components=comps, children=extra)


# ---- a unit's own effects

def attack_effect(kind, pos):
    """A short flash where the blow lands or the shot leaves."""
    if kind == "melee":
        ps = particles(0.15, 0.25, 2.2, 0.16, "#FFFFFFFF", "#FFE08A00", count=10, radius=0.12)
    elif kind == "magic":
        ps = particles(0.2, 0.35, 1.2, 0.18, "#D9B8FFFF", "#E0C8FF00", count=12, radius=0.08)
    elif kind == "frost":
        ps = particles(0.2, 0.35, 1.2, 0.18, "#DDF6FFFF", "#C8F0FF00", count=12, radius=0.08)
    elif kind == "dark":
        ps = particles(0.2, 0.35, 1.2, 0.2, "#C07CFFFF", "#A060E000", count=12, radius=0.08)
    elif kind == "heavy":
        ps = particles(0.2, 0.5, 1.6, 0.22, "#E8D6B8FF", "#D8CCB800", count=14, radius=0.2, gravity=0.3)
    else:  # a bowstring's snap
        ps = particles(0.12, 0.2, 1.5, 0.1, "#FFF6D8FF", "#FFFFFF00", count=6, radius=0.05)
    return effect("attack", pos, ps)


def skill_effect(skill_type, palette):
    """The effect a unit shows while using its skill (palette: two colours of the skill)."""
    a, b = palette
    if skill_type == SKILL_SPIN:
        # A ring of wind around the unit for as long as the spin lasts.
        ps = particles(0.5, 0.35, 3.0, 0.22, a, b, rate=70, loop=True, shape="Sphere", radius=0.6, end_size=0.5)
        return effect("skill", (0, 0.45, 0), ps)
    if skill_type == SKILL_RAIN:
        # Gathering power above the head; when it has faded the rain comes down.
        ps = particles(0.8, 0.4, 1.6, 0.2, a, b, rate=45, shape="Cone", radius=0.25, angle=15, gravity=-0.4)
        return effect("skill", (0, 1.1, 0), ps)
    if skill_type == SKILL_BLINK:
        ps = particles(0.2, 0.45, 1.8, 0.26, a, b, count=22, radius=0.3)
        return effect("skill", (0, 0.5, 0), ps)
    # charge: a burst of dust and sparks in front
    ps = particles(0.2, 0.45, 2.6, 0.22, a, b, count=20, shape="Cone", radius=0.2, angle=40)
    return effect("skill", (0, 0.4, 0.3), ps)


def run_dust():
    """Puffs at the feet while running: a plain particle system (the unit's running effect)."""
    ps = particles(1.0, 0.5, 0.6, 0.16, "#E6DCC8B0", "#C8B89600", rate=10, loop=True, shape="Cone", radius=0.12,
                   angle=30, end_size=1.6)
    return node("runDust", (0, 0.05, -0.15), components=[ps])


# ---- bullets: a model and a trail; the bullet component is added by the code

def bullet_templates():
    out = {}
    out["arrow"] = node("arrow", components=[], children=[
        part("shaft", "Box", (0.03, 0.03, 0.42), (0, 0, 0), WOOD),
        part("tip", "Cone", (0.07, 0.1, 0.07), (0, 0, 0.24), STEEL, rot=(90, 0, 0)),
        part("fletching", "Box", (0.1, 0.012, 0.1), (0, 0, -0.18), "#FFFFFF"),
        node("trail", components=[particles(1, 0.25, 0.05, 0.07, "#FFFFFFA0", "#FFFFFF00", rate=30, loop=True,
                                            radius=0.02)]),
    ])
    out["hero_arrow"] = node("hero_arrow", children=[
        part("shaft", "Box", (0.035, 0.035, 0.48), (0, 0, 0), "#F2E2B0"),
        part("tip", "Cone", (0.08, 0.12, 0.08), (0, 0, 0.28), "#FFD23F", rot=(90, 0, 0)),
        part("fletching", "Box", (0.12, 0.012, 0.12), (0, 0, -0.2), "#6FD46A"),
        node("trail", components=[particles(1, 0.3, 0.05, 0.1, "#FFF2A0C0", "#FFD23F00", rate=40, loop=True,
                                            radius=0.02)]),
    ])
    out["magic_orb"] = orb("magic_orb", "#C58CFF", "#F3E6FF", "#9B5CFFB0", "#C8A0FF00")
    out["frost_orb"] = orb("frost_orb", "#7FD8FF", "#EAFBFF", "#9FE6FFC0", "#3A9BE000")
    out["dark_orb"] = orb("dark_orb", "#7A2EA8", "#D9A0FF", "#8A3CC0C0", "#8040B000")
    out["stone"] = node("stone", children=[
        part("rock", "Sphere", (0.34, 0.3, 0.32), (0, 0, 0), "#8E8C86"),
        part("chip", "Box", (0.14, 0.12, 0.14), (0.09, 0.08, 0.05), "#A3A19A", rot=(20, 35, 10)),
        node("dust", components=[particles(1, 0.4, 0.2, 0.16, "#B8AE9AA0", "#8A806C00", rate=24, loop=True,
                                           radius=0.1, end_size=1.5)]),
    ])
    return out


def orb(name, core, glow, trail, trail_end):
    return node(name, children=[
        part("core", "Sphere", (0.2, 0.2, 0.2), (0, 0, 0), core),
        node("glow", components=[mesh("Billboard", (0.42, 0.42, 0.42), glow + "90", texture="engine/particle",
                                      unlit=True)]),
        node("trail", components=[particles(1, 0.35, 0.15, 0.16, trail, trail_end, rate=40, loop=True,
                                            radius=0.05, end_size=0.2)]),
    ])


# ---- skill effect templates (one-shot effects placed on a unit or its target; the code
# destroys them after the duration of their first particle system)

def skill_templates():
    t = {}
    t["blink"] = burst("blink", (0, 0.5, 0), [
        particles(0.5, 0.5, 2.2, 0.3, "#D8B8FFFF", "#F4ECFF00", count=26, radius=0.35),
        particles(0.5, 0.4, 0.6, 0.5, "#FFFFFFC0", "#E0C8FF00", count=6, radius=0.1, end_size=1.8),
    ])
    t["charge"] = burst("charge", (0, 0.3, 0), [
        particles(0.5, 0.5, 3.0, 0.26, "#FFE2A0FF", "#FFD08000", count=24, shape="Cone", radius=0.2, angle=50),
        particles(0.5, 0.6, 0.9, 0.42, "#D8C8A8C0", "#A8987800", count=10, radius=0.3, end_size=1.6),
    ])
    t["whirlwind"] = burst("whirlwind", (0, 0.5, 0), [
        particles(1.0, 0.4, 3.4, 0.24, "#E8F6FFE0", "#A8D8FF00", rate=60, radius=0.8, end_size=0.5),
    ])
    t["flame"] = burst("flame", (0, 0.4, 0), [
        particles(1.0, 0.5, 2.4, 0.32, "#FFD060FF", "#E0301000", rate=80, radius=1.0, gravity=-0.3, end_size=0.4),
    ])
    # Arrow rain and meteor land on the target: things fall from above and burst on the ground.
    t["arrow_rain"] = burst("arrow_rain", (0, 0.1, 0), [
        particles(1.0, 0.35, 1.6, 0.18, "#FFFFFFE0", "#FFE9A000", rate=50, radius=1.4, gravity=0.8, seed=5),
    ], extra=[node("rain", (0, 2.8, 0), (180, 0, 0), components=[
        particles(0.8, 0.4, 6.0, 0.14, "#FFF3C8FF", "#FFE0A000", rate=110, shape="Cone", radius=1.5, angle=4,
                  gravity=1.0, seed=6)])])
    t["meteor"] = burst("meteor", (0, 0.3, 0), [
        particles(0.9, 0.7, 4.5, 0.5, "#FFB347FF", "#FF603000", count=40, radius=0.6, gravity=0.8, end_size=0.2),
        particles(0.9, 0.9, 1.0, 0.9, "#9A8A80A0", "#60504800", count=12, radius=0.8, end_size=2.0),
    ])
    t["quake"] = burst("quake", (0, 0.1, 0), [
        particles(0.8, 0.6, 3.5, 0.3, "#C8B090FF", "#D8C8A800", count=36, shape="Cone", radius=1.2, angle=70,
                  gravity=1.2),
    ])
    t["curse"] = burst("curse", (0, 0.2, 0), [
        particles(1.0, 0.8, 1.6, 0.34, "#B05CFFE0", "#8040C000", rate=60, shape="Cone", radius=1.6, angle=10,
                  gravity=-0.5, end_size=1.4),
    ])
    t["doom"] = burst("doom", (0, 0.3, 0), [
        particles(1.0, 0.8, 5.0, 0.55, "#FF6A2AFF", "#FF402000", count=50, radius=1.0, gravity=0.6, end_size=0.3),
        particles(1.0, 1.0, 1.2, 1.0, "#7A5A50A0", "#40302800", count=14, radius=1.2, end_size=2.2),
    ])
    return t


def burst(name, pos, systems, extra=None):
    """An effect node: the first system sets how long it lives; more systems as children."""
    kids = [node(f"layer{i + 1}", components=[s]) for i, s in enumerate(systems[1:])]
    return node(name, pos, components=[systems[0]], children=kids + (extra or []))

