"""The picture kinds a player is asked for, each with the rule of what belongs
to it. A wrong tap costs the player time, so a kind holds every picture a
player would call by its name and nothing else: its name fits every member.

A picture belongs to a kind when its emoji subgroup is one of the kind's
groups and it is not in the kind's `without`, or when it is in the kind's
`plus`. Pictures are named by their catalogue name. A picture that belongs
to no kind is left out of the catalogue, and so are the pictures of
LEFT_OUT: each of them sits between kinds, so that a player could fairly
take it either way."""

from dataclasses import dataclass

# Faces holding up a hand are left out: a player could fairly take them for hands.
FACES = (
    "face-smiling", "face-affection", "face-tongue", "face-neutral-skeptical", "face-sleepy",
    "face-unwell", "face-hat", "face-glasses", "face-concerned", "face-negative",
)
ANIMALS = ("animal-mammal", "animal-bird", "animal-amphibian", "animal-reptile", "animal-marine", "animal-bug", "cat-face", "monkey-face")
PEOPLE = ("person", "person-gesture", "person-role", "person-fantasy", "person-activity", "person-sport")
FOODS = ("food-fruit", "food-vegetable", "food-prepared", "food-asian", "food-sweet")
PLANTS = ("plant-flower", "plant-other")
VEHICLES = ("transport-ground", "transport-water", "transport-air")


@dataclass(frozen=True)
class Kind:
    """One kind: its name as the game shows it, its rule, and its members."""

    name: str
    rule: str
    groups: tuple = ()
    plus: frozenset = frozenset()
    without: frozenset = frozenset()

    def holds(self, picture, subgroup):
        return picture in self.plus or (subgroup in self.groups and picture not in self.without)


def _names(text):
    return frozenset(text.split())


KINDS = [
    Kind("黄脸", "a round yellow emoji face, in any mood; not cat, monkey, sun or moon faces", FACES),
    Kind("猫", "a cat, whole or its head, in any mood; not tigers, lions, leopards or pandas", ("cat-face",), _names("cat cat2 black_cat")),
    Kind(
        "动物",
        "an animal, whole or its head: mammals, birds, reptiles and dragons, frogs, sea animals, bugs; "
        "not a part of one (feather, wing, paw prints, snout), nor food, toys or people",
        ANIMALS,
        without=_names("feather wing feet pig_nose"),
    ),
    Kind("鸟类", "a bird, whole, of any size: chicks, hens, ducks, eagles, owls, penguins, the phoenix; not a feather or a wing", ("animal-bird",), without=_names("feather wing")),
    Kind(
        "水族",
        "an animal that lives in the sea: fish, sharks, whales, dolphins, seals, penguins, sea otters, octopus, squid, jellyfish, crabs, lobsters",
        ("animal-marine",),
        _names("penguin otter"),
    ),
    Kind("虫子", "a small crawling or flying creature: insects, spiders, scorpions, worms, snails", ("animal-bug",)),
    Kind(
        "人物",
        "a person shown whole or to the chest: people of every age and job, people in a sport or an activity, "
        "people of tales (angel, fairy, elf, Santa, superhero); not faces, hands, dolls or mermaids",
        PEOPLE,
    ),
    Kind("手", "one or two hands, making a sign or a gesture; not people, gloves or faces", ("hand-fingers-open", "hand-fingers-partial", "hand-single-finger", "hand-fingers-closed", "hands")),
    Kind("爱心", "a heart shape is what the picture shows: hearts of every look, a letter sealed with a heart, hands making a heart", ("heart",), _names("heart_hands")),
    Kind("花朵", "a flower or a bunch of flowers, also a wilted one and a rosette drawn as a flower", ("plant-flower",)),
    Kind(
        "草木",
        "a growing plant: flowers, trees (a Christmas tree too), leaves, grass and herbs, cactus, seedlings; "
        "not mushrooms, vegetables or fruit",
        PLANTS,
        _names("christmas_tree tanabata_tree bamboo"),
    ),
    Kind("水果", "a fruit, whole or cut, tomato and avocado too", ("food-fruit",), _names("avocado")),
    Kind("蔬菜", "a vegetable, tomato, avocado and edible mushrooms too; not nuts", ("food-vegetable",), _names("tomato"), _names("peanuts chestnut")),
    Kind(
        "食物",
        "something to eat: fruit, vegetables, dishes, bread, sweets; not drinks, not live animals, not salt, not a bowl whose food is hidden",
        FOODS,
        without=_names("salt bowl_with_spoon"),
    ),
    Kind(
        "甜食",
        "food that tastes sweet: cakes, pies, cookies, sweets, chocolate, ice cream, pudding, honey, pancakes and waffles, "
        "moon cakes, sweet dumplings, popcorn; not bread or savoury snacks",
        ("food-sweet",),
        _names("pancakes waffle moon_cake fortune_cookie dango popcorn"),
    ),
    Kind("饮料", "a drink in its cup, glass, bottle, box or pot", ("drink",), without=_names("ice_cube")),
    Kind(
        "建筑",
        "a building or a tower, or a city of buildings: houses, huts, castles, shops, schools, hospitals, factories, stadiums",
        ("place-building",),
        _names("cityscape city_sunset city_sunrise"),
        _names("statue_of_liberty"),
    ),
    Kind(
        "风景",
        "a view of a place: mountains, a volcano, beaches, islands, a desert, a park, a city at dusk, a sunrise, a bridge at night, fog",
        ("place-geographic", "place-other"),
        without=_names("fountain tent"),
    ),
    Kind(
        "交通",
        "something that carries people or goods: cars, buses, trucks, trains, trams, bikes, motorbikes, tractors, boats, ships, "
        "planes, helicopters, cable cars, rockets; not stations, seats, anchors, buoys, parachutes, satellites or wheelchairs",
        VEHICLES,
        without=_names("station seat anchor ring_buoy parachute satellite manual_wheelchair motorized_wheelchair"),
    ),
    Kind(
        "汽车",
        "a road vehicle on four or more wheels with an engine: cars, taxis, police cars, ambulances, fire engines, buses, vans, trucks; "
        "not trains, trams, tractors or motorbikes",
        plus=_names(
            "bus oncoming_bus trolleybus minibus ambulance fire_engine police_car oncoming_police_car taxi oncoming_taxi "
            "car oncoming_automobile blue_car pickup_truck truck articulated_lorry racing_car"
        ),
    ),
    Kind(
        "天气",
        "a sign of the weather: sun, clouds, rain, snow, thunder, wind, fog, storms, a rainbow; not umbrellas or snowmen",
        plus=_names(
            "sunny cloud partly_sunny thunder_cloud_and_rain mostly_sunny barely_sunny partly_sunny_rain rain_cloud snow_cloud "
            "lightning tornado fog wind_blowing_face cyclone rainbow snowflake"
        ),
    ),
    Kind(
        "月亮",
        "the moon, in any phase, with or without a face, also the moon watched at the moon festival",
        plus=_names(
            "new_moon waxing_crescent_moon first_quarter_moon moon full_moon waning_gibbous_moon last_quarter_moon "
            "waning_crescent_moon crescent_moon new_moon_with_face first_quarter_moon_with_face last_quarter_moon_with_face rice_scene"
        ),
    ),
    Kind(
        "运动",
        "a sport: its ball, bat, racket, net or gear, or a person playing it",
        ("sport", "person-sport"),
        _names("8ball"),
        _names("fishing_pole_and_fish"),
    ),
    Kind(
        "球",
        "a ball is what the picture shows: every sport's ball (with its bat or stick), shuttlecock and puck too, "
        "billiard ball, crystal ball, disco ball, yo-yo, a player with a ball",
        plus=_names(
            "soccer baseball softball basketball volleyball football rugby_football tennis bowling cricket_bat_and_ball "
            "field_hockey_stick_and_ball ice_hockey_stick_and_puck lacrosse table_tennis_paddle_and_ball "
            "badminton_racquet_and_shuttlecock 8ball crystal_ball mirror_ball yo_yo person_with_ball"
        ),
    ),
    Kind(
        "服饰",
        "something worn or carried on the body: clothes, shoes, hats and helmets, glasses, bags, jewellery, sports clothes",
        ("clothing",),
        _names("briefcase running_shirt_with_sash martial_arts_uniform diving_mask boxing_glove ice_skate"),
        _names("shopping_bags lipstick folding_hand_fan hair_pick"),
    ),
    Kind(
        "鞋子",
        "a shoe, boot or sandal, skates too",
        plus=_names("thong_sandal mans_shoe athletic_shoe hiking_boot womans_flat_shoe high_heel sandal ballet_shoes boot ice_skate"),
    ),
    Kind(
        "音乐",
        "a thing for making or hearing music: instruments, notes, scores, microphones, headphones, radios",
        ("music", "musical-instrument"),
        without=_names("level_slider control_knobs"),
    ),
    Kind("乐器", "a musical instrument", ("musical-instrument",)),
    Kind(
        "电器",
        "a machine that works on electricity by itself: computers with their keyboards and mice, printers, phones, TVs, radios, "
        "cameras, projectors, headphones, microphones, flashlights; not discs, tapes, film, batteries, plugs or bulbs",
        ("phone",),
        _names(
            "computer desktop_computer printer keyboard three_button_mouse trackball movie_camera film_projector tv camera "
            "camera_with_flash video_camera radio headphones microphone studio_microphone flashlight"
        ),
    ),
    Kind(
        "钱",
        "money: notes, coins, a money bag, a credit card, a purse, a red envelope",
        ("money",),
        _names("red_envelope purse"),
        _names("chart receipt"),
    ),
    Kind(
        "信件",
        "a letter or an envelope, also a tray or a mailbox with letters in it",
        ("mail",),
        _names("love_letter"),
        _names("ballot_box_with_ballot mailbox_closed mailbox_with_no_mail postbox"),
    ),
    Kind(
        "文具",
        "a thing for the desk or school work: pens, pencils, crayons, paper, notebooks, calendars, folders, clips, pins, rulers, scissors, an abacus",
        ("office", "writing"),
        without=_names("briefcase chart_with_upwards_trend chart_with_downwards_trend bar_chart card_file_box file_cabinet wastebasket"),
    ),
    Kind(
        "工具",
        "a hand tool or its box: hammers, axes, picks, saws, wrenches, screwdrivers, clamps, magnifiers, flashlights, nuts and bolts, hooks; "
        "not weapons, chains or scales",
        ("tool",),
        without=_names("boomerang bow_and_arrow shield scales probing_cane link broken_chain chains gear"),
    ),
    Kind(
        "用品",
        "a small thing used every day at home: umbrellas, candles, mirrors, soap, razors, lotion, pins, brooms, baskets, buckets, paper rolls; "
        "not furniture, doors or windows",
        ("household",),
        without=_names("door window bed couch_and_lamp chair toilet shower bathtub elevator"),
    ),
]

# Pictures that sit between kinds: a player could fairly take each of them either way.
LEFT_OUT = {
    "cold_face": "a face, but blue", "hot_face": "a face, but red", "nauseated_face": "a face, but green",
    "rage": "a face, but red", "face_with_symbols_on_mouth": "a face, but red", "smiling_imp": "a face, but purple",
    "imp": "a face, but purple", "dotted_line_face": "a face only drawn in dots",
    "sun_with_face": "a yellow face in the sky", "full_moon_with_face": "a yellow face in the sky",
    "coral": "an animal that looks like a plant", "shell": "a shell, not plainly an animal", "oyster": "a shell, not plainly an animal",
    "shrimp": "an animal or food", "teddy_bear": "a toy that looks like an animal", "nesting_dolls": "toys that look like people",
    "dolls": "toys that look like people", "merperson": "half a person, half a fish", "pinata": "a toy shaped like an animal",
    "flags": "streamers shaped like fish", "horse_racing": "a person and an animal", "fishing_pole_and_fish": "sport gear and a fish",
    "rowboat": "a person and a boat", "bicyclist": "a person and a bike", "mountain_bicyclist": "a person and a bike",
    "raising_hand": "a person or a hand", "ok_woman": "a person or a hand", "no_good": "a person or a hand",
    "gloves": "clothes shaped like hands", "umbrella_on_ground": "a thing, but like the beach scene", "mushroom": "a plant, but like the vegetable",
}


def kinds_of(picture, subgroup):
    """Names of the kinds the picture belongs to, in table order."""
    if picture in LEFT_OUT:
        return []
    return [k.name for k in KINDS if k.holds(picture, subgroup)]


def rule_of(name):
    """The kind of that name, or None."""
    return next((k for k in KINDS if k.name == name), None)
