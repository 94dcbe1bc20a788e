"""Hand-made choices behind the ordinary pictures: which emoji groups play,
how many of each are taken and how they turn. The kinds are in kind_rules."""

# Subgroup of the emoji data -> (rotation type, most pictures taken).
# Rotation: 0 never turned (symbols), 1 quarter turn (long things),
# 2 upright with a tilt (faces, people, animals, buildings), 3 any turn.
SUBGROUPS = {
    "face-smiling": (2, 14),
    "face-affection": (2, 9),
    "face-tongue": (2, 6),
    "face-hand": (2, 7),
    "face-neutral-skeptical": (2, 10),
    "face-sleepy": (2, 6),
    "face-unwell": (2, 10),
    "face-hat": (2, 3),
    "face-glasses": (2, 3),
    "face-concerned": (2, 14),
    "face-negative": (2, 6),
    "face-costume": (2, 8),
    "cat-face": (2, 9),
    "monkey-face": (2, 3),
    "heart": (0, 14),
    "hand-fingers-open": (2, 6),
    "hand-fingers-partial": (2, 8),
    "hand-single-finger": (2, 5),
    "hand-fingers-closed": (2, 5),
    "hands": (2, 6),
    "body-parts": (3, 14),
    "person": (2, 12),
    "person-gesture": (2, 6),
    "person-role": (2, 22),
    "person-fantasy": (2, 10),
    "person-activity": (2, 10),
    "person-sport": (2, 10),
    "animal-mammal": (2, 70),
    "animal-bird": (2, 25),
    "animal-amphibian": (2, 2),
    "animal-reptile": (3, 9),
    "animal-marine": (3, 18),
    "animal-bug": (3, 18),
    "plant-flower": (2, 13),
    "plant-other": (2, 18),
    "food-fruit": (3, 22),
    "food-vegetable": (3, 20),
    "food-prepared": (3, 34),
    "food-asian": (3, 18),
    "food-sweet": (3, 14),
    "drink": (2, 20),
    "dishware": (3, 7),
    "place-geographic": (2, 9),
    "place-building": (2, 22),
    "place-other": (2, 10),
    "transport-ground": (1, 36),
    "transport-water": (1, 9),
    "transport-air": (1, 12),
    "sky & weather": (3, 40),
    "event": (2, 16),
    "award-medal": (2, 6),
    "sport": (3, 27),
    "game": (3, 16),
    "clothing": (3, 45),
    "music": (3, 9),
    "musical-instrument": (1, 12),
    "phone": (2, 6),
    "computer": (3, 14),
    "light & video": (3, 14),
    "book-paper": (3, 17),
    "money": (3, 9),
    "mail": (2, 12),
    "writing": (1, 7),
    "office": (3, 20),
    "lock": (3, 6),
    "tool": (1, 24),
    "medical": (3, 6),
    "household": (2, 25),
}

# Emoji whose data group is not where a child would put them: short name -> group.
MOVED = {
    "closed_umbrella": "household", "umbrella": "household", "umbrella_with_rain_drops": "household",
    "umbrella_on_ground": "household", "mag": "tool", "mag_right": "tool", "abacus": "office",
    "candle": "household", "izakaya_lantern": "event", "diya_lamp": "event", "flashlight": "tool",
}

# Pictures with a face or a figure in groups that may turn freely: kept upright.
UPRIGHT = {
    "snowman", "snowman_without_snow", "sun_with_face", "full_moon_with_face", "new_moon_with_face",
    "first_quarter_moon_with_face", "last_quarter_moon_with_face", "wind_blowing_face", "rainbow",
    "teddy_bear", "nesting_dolls", "potted_plant",
}

# Subgroups whose long pictures lie down: a long one gets rotation type 1.
LONG_TURNS = {"animal-reptile", "animal-marine", "food-prepared", "food-vegetable", "sport", "tool", "household"}

# Emoji left out: they are the special pictures, or not for a child's game.
EXCLUDED = {
    "bomb", "hankey", "coin", "alarm_clock", "gift", "package",
    "middle_finger", "gun", "smoking", "coffin", "funeral_urn", "headstone",
    "sake", "champagne", "wine_glass", "cocktail", "tropical_drink", "beer", "beers",
    "clinking_glasses", "tumbler_glass", "love_hotel", "briefs", "pregnant_man",
    "rock", "wood", "bricks", "dagger_knife", "crossed_swords", "drop_of_blood", "syringe", "x-ray",
    "face_vomiting", "skull", "skull_and_crossbones", "japanese_ogre", "japanese_goblin",
    "zombie", "vampire", "pill", "hocho", "microbe", "spider_web", "empty_nest", "nest_with_eggs",
    "anatomical_heart",
}
