"""Traps that reviews of the kinds found, kept so that none comes back: a
picture in a kind that does not fit it, a picture missing from a kind a
player would call it by, and kind names that did not fit their members."""

# (picture name, kind, whether the kind must hold it when both are in the game)
TRAPS = [
    ("feather", "鸟类", False), ("feather", "动物", False), ("wing", "鸟类", False), ("wing", "动物", False),
    ("feet", "动物", False), ("pig_nose", "动物", False), ("teddy_bear", "动物", False), ("pinata", "动物", False),
    ("eagle", "鸟类", True), ("penguin", "鸟类", True), ("phoenix", "鸟类", True), ("penguin", "水族", True),
    ("fried_shrimp", "动物", False), ("poultry_leg", "动物", False), ("coral", "水族", False),
    ("pancakes", "甜食", True), ("moon_cake", "甜食", True), ("fortune_cookie", "甜食", True), ("honey_pot", "甜食", True),
    ("waffle", "甜食", True), ("dango", "甜食", True), ("bread", "甜食", False), ("croissant", "甜食", False),
    ("teapot", "食物", False), ("ice_cube", "饮料", False), ("salt", "食物", False), ("bowl_with_spoon", "食物", False),
    ("construction_worker", "建筑", False), ("office_worker", "建筑", False), ("statue_of_liberty", "建筑", False),
    ("cityscape", "建筑", True), ("tokyo_tower", "建筑", True),
    ("floppy_disk", "电器", False), ("film_frames", "电器", False), ("cd", "电器", False), ("dvd", "电器", False),
    ("vhs", "电器", False), ("clapper", "电器", False), ("battery", "电器", False), ("electric_plug", "电器", False),
    ("iphone", "电器", True), ("radio", "电器", True),
    ("helmet_with_white_cross", "黄脸", False), ("smile_cat", "黄脸", False), ("sun_with_face", "黄脸", False),
    ("full_moon_with_face", "黄脸", False), ("clown_face", "黄脸", False),
    ("hugging_face", "黄脸", False), ("shushing_face", "黄脸", False), ("ok_woman", "手", False), ("raising_hand", "手", False), ("no_good", "手", False), ("gloves", "手", False),
    ("heart_hands", "爱心", True), ("love_letter", "信件", True),
    ("station", "交通", False), ("seat", "交通", False), ("anchor", "交通", False), ("ring_buoy", "交通", False),
    ("parachute", "交通", False), ("manual_wheelchair", "交通", False), ("rowboat", "交通", False),
    ("oncoming_taxi", "汽车", True), ("ambulance", "汽车", True), ("fire_engine", "汽车", True), ("tractor", "汽车", False),
    ("snowman", "天气", False), ("thermometer", "天气", False), ("umbrella", "天气", False), ("closed_umbrella", "天气", False),
    ("rice_scene", "月亮", True), ("sunflower", "天气", False),
    ("briefcase", "文具", False), ("bar_chart", "文具", False), ("chart", "钱", False), ("receipt", "钱", False),
    ("ballot_box_with_ballot", "信件", False), ("postbox", "信件", False),
    ("mirror_ball", "球", True), ("badminton_racquet_and_shuttlecock", "球", True), ("balloon", "球", False),
    ("fishing_pole_and_fish", "运动", False), ("8ball", "运动", True),
    ("shopping_bags", "服饰", False), ("lipstick", "服饰", False), ("running_shirt_with_sash", "服饰", True),
    ("boomerang", "工具", False), ("bow_and_arrow", "工具", False), ("shield", "工具", False), ("chains", "工具", False),
    ("door", "用品", False), ("toilet", "用品", False), ("mushroom", "草木", False), ("broccoli", "草木", False),
    ("christmas_tree", "草木", True), ("peanuts", "蔬菜", False), ("tomato", "蔬菜", True), ("tomato", "水果", True),
]

# Kind names that did not fit every member: name -> why.
RETIRED = {
    "小鸟": "an eagle is no little bird",
    "甜点": "honey and sweets are no dessert",
    "房子": "a stadium, a castle or a factory is no house",
    "脸": "cats, suns, moons and every animal's head are faces too",
    "笑脸": "a player cannot tell which faces count as smiling",
    "天空": "planes, birds, kites and balloons are in the sky too",
    "植物": "vegetables and mushrooms are plants too",
    "节日": "a player cannot tell which things belong to a festival",
    "玩具": "billiard balls, slot machines and cards are no toys",
    "人": "faces and hands are parts of a person",
    "小猫": "a grown cat is no kitten",
}


def errors(catalogue_names, records):
    """One error per trap that is back: records maps a catalogue picture's name to its kinds."""
    in_game = {k for kinds in records.values() for k in kinds}
    out = []
    for picture, kind, belongs in TRAPS:
        if picture not in catalogue_names or (belongs and kind not in in_game):
            continue
        if (kind in records.get(picture, ())) != belongs:
            out.append(f"kind trap: {picture} {'must be' if belongs else 'must not be'} in kind {kind}")
    out += [f"kind name {name} is retired: {why}" for name, why in RETIRED.items() if name in in_game]
    return out
