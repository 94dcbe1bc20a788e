"""Every text the player reads, in Simplified Chinese, and the string-table writer."""

from xml.sax.saxutils import escape

from themes import THEMES

MENU = {
    "exitgame": "确定要退出游戏吗？",
    "weibo_content": "我在玩《眼力大冒险》：在满屏的小图片里找出要找的东西，快来和我比比眼力吧！",
    "weibo_title_sina": "分享到新浪微博",
    "weibo_title_qq": "分享到腾讯微博",
    "weibo_send_success": "分享成功！谢谢你的分享。",
    "weibo_send_fail": "分享失败了，请稍后再试。",
    "store_share": "分享",
    "store_share_weibo": "分享游戏到微博\n第一次分享成功奖励50金币",
    "store_buy": "购买",
    "buyFail": "购买失败",
    "not_enough_coin": "金币不够！买完之后金币不能变成零。",
    "unlocked": "解锁",
    "selected": "选用",
    "single_game": "单人游戏",
    "multi_game": "双人对战",
    "setting_game": "游戏设置",
    "newgame_error": "先完成新手教学，才能进入双人对战。",
    "newgame_error_1": "先完成新手教学，才能进入无尽模式。",
    "contractus": "联系我们",
    "changelanguage": "切换语言",
    "moregame": "更多游戏",
    "twoscreenpk": "同屏对战",
    "onlinepk": "排行挑战",
    "continuepk": "再来一局",
    "exitpk": "退出",
    "welcome": "欢迎来到眼力大冒险！\n找齐要找的东西就能过关。\n送你500金币见面礼！",
    "currentProcess": "当前进度：第%d关",
    "Level_lock": "还没解锁：先打败上一章的首领",
    "stage_pass": "太棒了！本章首领被打败，\n下一章已经解锁。\n奖励500金币！",
    "game_finish_fail": "时间到了，差一点点！",
    "find_result": "这局找到%d件东西\n最高纪录：%d件",
    "find_result_coin": "金币关共收集%d枚金币",
    "find_target": "已找到：",
    "find_thing": "找出下面的东西",
    "find_thing_coin": "金币大丰收",
    "find_thing_coin_txt": "多点金币和时钟，\n千万别点炸弹！",
    "record_nolimit": " / 最佳 ",
    "bossLevel": "首领关！小心捣乱",
    "time_unit": "秒",
    "coin_unit": "金币",
    "pause_continue": "继续游戏",
    "pause_restart": "重新开始",
    "pause_skill_levelup": "去商店",
    "pause_save_out": "返回主菜单",
    "okBtn": "确定",
    "task_title": "任务",
    "expName": "经验",
    "skillTask": "技能升级成功，“提升技能”任务完成，奖励已发放！",
    "createRole": "输入名字",
    "username": "名字：",
    "userlevel": "称号：",
    "currentExp": "经验：",
    "recordOfEndless": "无尽纪录：",
    "missionLabel": "进行中的任务",
    "save_in_use": "这个存档正被另一个运行中的游戏使用，本游戏将退出。",
    "save_fail": "存档写不进去了（存储空间已满、只读或正被占用），这次的游戏进度无法保存。",
}

TITLES = {
    "Tiny": "小小", "Junior": "初级", "Assistant": "见习", "Senior": "资深", "Super": "超级",
    "Soldier": "士兵", "Crasher": "冲锋手", "Scrapper": "斗士", "Lazy": "懒虫", "Buggy": "捣蛋鬼",
    "Hunter": "猎手", "Warrior": "勇士", "Hero": "英雄", "Master": "大师", "Savior": "救星",
}

_TOOLS = [("透视眼", "帮你找到一个目标"), ("加时沙漏", "立刻加30秒"), ("清洁刷", "清除脏污和烟雾"),
          ("炸弹", "对战时丢给对手"), ("复活心", "失败后从头重玩本关")]
STORE = {"store_item%d" % (i + 1 + 5 * pack): "%s ×%d\n%s" % (name, (1, 6)[pack], what)
         for pack in (0, 1) for i, (name, what) in enumerate(_TOOLS)}

# name, title, ability (as short as the shop's one-line cell allows)
CHARACTERS = [
    ("团团", "淡定熊猫 团团", "脏污减速少两成，烟雾8秒就散"),
    ("咪咪", "好奇小猫 咪咪", "没有特殊能力，新手好伙伴"),
    ("跳跳", "飞毛腿兔子 跳跳", "时钟图片加18秒（平时15秒）"),
    ("旺财", "忠诚小狗 旺财", "被弄脏后减速时间减半"),
    ("仓仓", "囤粮仓鼠 仓仓", "金币关的时间变成1.5倍"),
    ("呱呱", "海滩歌手 呱呱", "没有特殊能力，金色海滩首领"),
    ("狐小七", "狡猾狐狸 狐小七", "道具冷却时间缩短四成"),
    ("皮皮", "调皮猴子 皮皮", "没有特殊能力，阳光牧场首领"),
    ("大吼", "沙漠狮王 大吼", "普通关开局多10秒"),
    ("虎妞", "威风老虎 虎妞", "时间道具加39秒（平时30秒）"),
    ("考考", "树袋熊 考考", "每找对一个多加1秒和1金币"),
    ("噜噜", "爱玩泥巴的小猪 噜噜", "脏污图片变金币，不会减速"),
    ("蜜蜜", "甜食熊 蜜蜜", "没有特殊能力，糖果王国首领"),
    ("炎炎", "火山小龙 炎炎", "无尽模式开局多100秒"),
    ("星星", "梦幻独角兽 星星", "没有特殊能力，稀有收藏"),
]

SKILLS = [
    ("开局加时", "开局加时0→48秒"),
    ("新目标加时", "新目标加时5→25秒"),
    ("找对加时", "找对加时0.5→3.5秒"),
    ("少扣时间", "点错扣时7→1秒"),
    ("抗脏能力", "弄脏减速10→7秒"),
    ("快速冷却", "道具冷却15→9秒"),
    ("荣誉勋章", "荣誉勋章，不影响玩法"),
    ("找对金币", "找对得金币1→7枚"),
    ("收藏徽章", "收藏徽章，不影响玩法"),
    ("宝箱金币", "宝箱金币4→10枚"),
    ("星星奖励", "每颗星金币5→17枚"),
    ("无尽开局", "无尽开局加时0→46秒"),
]

TASKS = [
    "完成新手教学",
    "新任务敬请期待",
    "过关时用时超过%d秒",
    "金币关里收集到超过%d枚金币",
    "连续登录%d天（即将开放）",
    "邀请%d位好友（即将开放）",
    "一次都不点错地过关",
    "拿三颗星过关",
    "在游戏里按一次炸弹道具",
    "一局里打开超过%d个宝箱",
    "玩一局无尽模式",
    "无尽模式一局找到超过%d张图片",
    "升级任意一项技能",
    "打败一个章节首领",
]

RESULT_TIPS = [
    "找不到时用透视眼，它会把画面滚到目标旁边。",
    "点错会扣时间，看清楚再点！",
    "时钟图片加15秒，金币图片给4枚金币。",
    "被脏东西溅到后滑动会变慢，用清洁刷马上清理。",
    "用金币升级技能，过关会越来越轻松。",
]


def table():
    """The whole string table as key -> text."""
    t = dict(MENU)
    t.update(TITLES)
    t.update(STORE)
    t.update({"Level_%d" % c: THEMES[c].name for c in range(0, 8)})
    for n, (name, title, ability) in enumerate(CHARACTERS, 1):
        t.update({"boss_%d" % n: name, "charTitle_%d" % n: title, "charSkill_%d" % n: ability})
    for n, (name, desc) in enumerate(SKILLS, 1):
        t.update({"skill_name_%d" % n: name, "skill_desc_%d" % n: desc})
    t.update({"task_%d" % n: text for n, text in enumerate(TASKS, 1)})
    t.update({"findinfo_txt_%d" % n: text for n, text in enumerate(RESULT_TIPS, 1)})
    return t


def plist(entries):
    """The property-list form of the table: one dict of key/string pairs."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for key in sorted(entries):
        out.append("\t<key>%s</key>\n\t<string>%s</string>" % (escape(key), escape(entries[key])))
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def write(resources):
    """Writes the string table."""
    with open(resources + "/Zh_CN.xml", "w", encoding="utf-8") as f:
        f.write(plist(table()))
