"""Hand-made choices behind the ordinary pictures: which emoji groups play,
what broad kinds and rotation each group gets, and the child's nouns that
the Chinese names and keywords are mapped onto."""

# Subgroup of the emoji data -> (broad sure kinds, rotation type, most pictures taken).
# Rotation: 0 never turned (symbols), 1 quarter turn (long things),
# 2 upright with a tilt (faces, people, animals, buildings), 3 any turn.
SUBGROUPS = {
    "face-smiling": (["脸", "笑脸"], 2, 14),
    "face-affection": (["脸", "笑脸"], 2, 9),
    "face-tongue": (["脸"], 2, 6),
    "face-hand": (["脸"], 2, 7),
    "face-neutral-skeptical": (["脸"], 2, 10),
    "face-sleepy": (["脸"], 2, 6),
    "face-unwell": (["脸"], 2, 10),
    "face-hat": (["脸"], 2, 3),
    "face-glasses": (["脸"], 2, 3),
    "face-concerned": (["脸"], 2, 14),
    "face-negative": (["脸"], 2, 6),
    "face-costume": (["怪物"], 2, 8),
    "cat-face": (["小猫", "动物"], 2, 9),
    "monkey-face": (["猴子", "动物"], 2, 3),
    "heart": (["爱心"], 0, 14),
    "hand-fingers-open": (["手"], 2, 6),
    "hand-fingers-partial": (["手"], 2, 8),
    "hand-single-finger": (["手"], 2, 5),
    "hand-fingers-closed": (["手"], 2, 5),
    "hands": (["手"], 2, 6),
    "body-parts": ([], 3, 14),
    "person": (["人"], 2, 12),
    "person-gesture": (["人"], 2, 6),
    "person-role": (["人"], 2, 22),
    "person-fantasy": (["人"], 2, 10),
    "person-activity": (["人"], 2, 10),
    "person-sport": (["人", "运动"], 2, 10),
    "animal-mammal": (["动物"], 2, 70),
    "animal-bird": (["小鸟", "动物"], 2, 25),
    "animal-amphibian": (["动物"], 2, 2),
    "animal-reptile": (["动物"], 3, 9),
    "animal-marine": (["动物", "海洋动物"], 3, 18),
    "animal-bug": (["虫子", "动物"], 3, 18),
    "plant-flower": (["花朵", "植物"], 2, 13),
    "plant-other": (["植物"], 2, 18),
    "food-fruit": (["水果", "食物"], 3, 22),
    "food-vegetable": (["蔬菜", "食物"], 3, 20),
    "food-prepared": (["食物"], 3, 34),
    "food-asian": (["食物"], 3, 18),
    "food-sweet": (["甜点", "食物"], 3, 14),
    "drink": (["饮料"], 2, 20),
    "dishware": (["餐具"], 3, 7),
    "place-geographic": (["风景"], 2, 9),
    "place-building": (["房子"], 2, 22),
    "place-other": (["风景"], 2, 10),
    "transport-ground": (["交通工具"], 1, 36),
    "transport-water": (["交通工具", "小船"], 1, 9),
    "transport-air": (["交通工具"], 1, 12),
    "sky & weather": (["天空"], 3, 40),
    "event": (["节日"], 2, 16),
    "award-medal": (["奖牌"], 2, 6),
    "sport": (["运动"], 3, 27),
    "game": (["玩具"], 3, 16),
    "clothing": (["服饰"], 3, 45),
    "music": (["音乐"], 3, 9),
    "musical-instrument": (["乐器"], 1, 12),
    "phone": (["电话"], 2, 6),
    "computer": (["电器"], 3, 14),
    "light & video": (["电器"], 3, 14),
    "book-paper": ([], 3, 17),
    "money": (["钱"], 3, 9),
    "mail": (["信"], 2, 12),
    "writing": (["笔"], 1, 7),
    "office": (["文具"], 3, 20),
    "lock": (["锁"], 3, 6),
    "tool": (["工具"], 1, 24),
    "medical": ([], 3, 6),
    "household": (["日用品"], 2, 25),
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

# Subgroups whose pictures a child names by the thing shown rather than by
# the group: there the first keyword noun is a sure kind when the name has none.
KEYWORD_NAMED = {"sky & weather", "clothing", "book-paper", "medical", "body-parts", "light & video", "computer"}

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

# Keyword or name word -> the noun a child says for it. Only words that are
# themselves a thing's everyday name belong here.
NOUNS = {
    "猫": "小猫", "小猫": "小猫", "猫咪": "小猫", "狗": "小狗", "小狗": "小狗", "犬": "小狗",
    "马": "马", "牛": "牛", "猪": "猪", "羊": "羊", "熊": "熊", "鼠": "老鼠",
    "老鼠": "老鼠", "兔": "兔子", "兔子": "兔子", "猴": "猴子", "猴子": "猴子",
    "鸟": "小鸟", "鸡": "鸡", "鸭": "鸭子", "鸭子": "鸭子", "鱼": "小鱼",
    "虫": "虫子", "昆虫": "虫子", "蛇": "蛇", "龙": "龙", "恐龙": "恐龙",
    "花": "花朵", "树": "大树", "叶": "叶子", "叶子": "叶子", "树叶": "叶子", "草": "草",
    "苹果": "苹果", "葡萄": "葡萄", "西瓜": "西瓜", "香蕉": "香蕉", "柠檬": "柠檬",
    "桃": "桃子", "梨": "梨", "橙子": "橙子", "草莓": "草莓", "樱桃": "樱桃",
    "蘑菇": "蘑菇", "辣椒": "辣椒", "玉米": "玉米", "豆": "豆子",
    "面包": "面包", "米": "米饭", "饭": "米饭", "米饭": "米饭", "面条": "面条",
    "蛋": "蛋", "鸡蛋": "蛋", "肉": "肉", "汤": "汤", "蛋糕": "蛋糕", "糖": "糖果",
    "糖果": "糖果", "饼干": "饼干", "冰淇淋": "冰淇淋", "饼": "饼", "茶": "茶",
    "咖啡": "咖啡", "奶": "牛奶", "牛奶": "牛奶", "果汁": "饮料", "饮料": "饮料",
    "杯": "杯子", "杯子": "杯子", "玻璃杯": "杯子", "茶杯": "杯子", "瓶": "瓶子",
    "瓶子": "瓶子", "碗": "碗", "锅": "锅", "勺子": "勺子", "筷子": "筷子",
    "月亮": "月亮", "太阳": "太阳", "星星": "星星", "云": "云朵", "雨": "天气",
    "雪": "雪花", "火": "火", "水": "水", "伞": "雨伞", "雨伞": "雨伞", "山": "山",
    "车": "汽车", "汽车": "汽车", "轿车": "汽车", "火车": "火车", "卡车": "汽车",
    "公共汽车": "汽车", "船": "小船", "飞机": "飞机",
    "球": "球", "书": "书本", "书本": "书本", "信": "信", "信封": "信", "笔": "笔",
    "锁": "锁", "钥匙": "钥匙", "钱": "钱", "药": "药", "灯": "灯", "灯泡": "灯",
    "灯笼": "灯", "鞋": "鞋子", "靴子": "鞋子", "帽子": "帽子", "衣服": "衣服",
    "裤子": "衣服", "裙子": "衣服", "包": "包包", "包包": "包包", "眼镜": "眼镜",
    "手机": "电话", "电话": "电话", "电脑": "电脑", "相机": "相机", "钟": "钟",
    "时钟": "钟", "表": "钟", "刀": "刀", "纸": "纸", "箱子": "箱子", "盒子": "箱子",
    "门": "门", "床": "床", "椅子": "椅子", "桶": "桶", "乐器": "乐器", "鼓": "鼓",
    "音乐": "音乐", "手": "手", "脸": "脸", "眼睛": "眼睛", "嘴": "嘴", "人": "人",
    "心": "爱心", "爱心": "爱心", "红心": "爱心", "水果": "水果", "蔬菜": "蔬菜",
    "甜点": "甜点", "食物": "食物", "动物": "动物", "植物": "植物", "玩具": "玩具",
    "工具": "工具", "星": "星星", "房子": "房子", "建筑": "房子", "帽": "帽子",
    "气球": "气球", "娃娃": "玩具", "运动": "运动", "武器": "工具",
    "天气": "天气", "下雨": "天气", "晴": "天气", "阴": "天气", "云彩": "云朵", "云朵": "云朵", "宠物": "宠物", "笑脸": "笑脸", "哭": "哭脸", "大哭": "哭脸",
    "眼泪": "哭脸", "伤心": "哭脸", "难过": "哭脸",
}

# Nouns that a name holds by chance and that would mislead: name -> nouns never given.
MISLEADING = {
    "熊猫": {"小猫"}, "蜗牛": {"牛"}, "河马": {"马"}, "海马": {"马"}, "犀牛": {"牛"},
    "斑马": {"马"}, "狗脸": {"脸"}, "猫脸": {"脸"}, "虎": {"脸"}, "火龙果": {"龙", "火"},
    "水母": {"水"}, "雨伞": set(), "手表": {"手"}, "手套": {"手"}, "手提包": {"手"},
    "手袋": {"手"}, "手机": {"手"}, "手电筒": {"手", "笔"}, "火焰": set(),
    "椰子": {"子"}, "火车": {"火"}, "消防车": {"火"}, "火箭": {"火"},
    "水枪": {"水"}, "牛仔裤": {"牛"}, "鸡尾酒": {"鸡"}, "花生": {"花朵"},
    "花椰菜": {"花朵"}, "西兰花": {"花朵"}, "奶牛头": {"脸"}, "马头": {"脸"},
    "盆栽植物": {"房子"}, "鱼板": {"小鱼"}, "热狗": {"小狗"}, "电子邮件": {"电脑"}, "水晶球": {"水"},
}
