"""The string-table keys the game looks up, with the format conversions each
text must carry: "d" is one integer; an empty string means the text is shown
as it stands (or used as a format without arguments), so it may hold none."""

PLAIN = ""

_SINGLE = (
    "exitgame weibo_content weibo_title_sina weibo_title_qq weibo_send_success "
    "weibo_send_fail store_share store_share_weibo store_buy buyFail not_enough_coin "
    "unlocked selected single_game multi_game setting_game newgame_error newgame_error_1 "
    "contractus changelanguage moregame twoscreenpk onlinepk continuepk exitpk welcome "
    "Level_lock stage_pass game_finish_fail find_target find_thing find_thing_coin "
    "find_thing_coin_txt record_nolimit bossLevel time_unit coin_unit pause_continue "
    "pause_restart pause_skill_levelup pause_save_out okBtn task_title expName skillTask "
    "createRole username userlevel currentExp recordOfEndless missionLabel save_fail save_in_use"
).split()

# Title words: adjective then noun, joined into a player title.
TITLE_ADJECTIVES = ["Tiny", "Junior", "Assistant", "Senior", "Super"]
TITLE_NOUNS = ["Soldier", "Crasher", "Scrapper", "Lazy", "Buggy", "Hunter", "Warrior", "Hero",
               "Master", "Savior"]

# Tasks whose text is a format taking the drawn target.
TASKS_WITH_TARGET = {3, 4, 5, 6, 10, 12}


def _family(prefix, first, last, conv=PLAIN):
    return {"%s%d" % (prefix, n): conv for n in range(first, last + 1)}


def required_keys():
    """Every key the game looks up, mapped to the conversions its text must hold."""
    keys = {k: PLAIN for k in _SINGLE + TITLE_ADJECTIVES + TITLE_NOUNS}
    keys.update({"currentProcess": "d", "find_result": "dd", "find_result_coin": "d"})
    keys.update(_family("store_item", 1, 10))
    keys.update(_family("Level_", 0, 7))
    keys.update(_family("boss_", 1, 15))
    keys.update({"task_%d" % n: "d" if n in TASKS_WITH_TARGET else PLAIN for n in range(1, 15)})
    keys.update(_family("charTitle_", 1, 15))
    keys.update(_family("charSkill_", 1, 15))
    keys.update(_family("skill_name_", 1, 12))
    keys.update(_family("skill_desc_", 1, 12))
    keys.update(_family("findinfo_txt_", 1, 5))
    return keys
