// Runs each library built for the browser on the game's own kinds of data, in the browser:
// a PNG and a JPEG picture, Chinese text in the label font, an MP3 track and a WAV effect, an
// XML file, and a save database in the write-ahead log, written by two connections and read back
// after it is closed. Prints one line per check and "check_libs: passed" or "check_libs: FAILED"
// last.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void report(const char* what, bool passed, const std::string& detail) {
    std::printf("check_libs: %s: %s (%s)\n", what, passed ? "ok" : "FAILED", detail.c_str());
    if (!passed) ++failures;
}

void checkPicture(const char* what, const char* path) {
    SDL_Surface* picture = IMG_Load(path);
    report(
        what, picture != nullptr && picture->w > 0 && picture->h > 0,
        picture ? std::to_string(picture->w) + "x" + std::to_string(picture->h) : IMG_GetError());
    SDL_FreeSurface(picture);
}

void checkText(const char* fontPath) {
    TTF_Font* font = TTF_OpenFont(fontPath, 24);
    if (font == nullptr) return report("font", false, TTF_GetError());
    // "Start the game": CJK glyphs must come from the font itself, not a missing-glyph box.
    const bool covered = TTF_GlyphIsProvided32(font, 0x5F00) && TTF_GlyphIsProvided32(font, 0x6E38);
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(font, "开始游戏 Start", SDL_Color{255, 255, 255, 255});
    report("text", covered && text != nullptr && text->w > 0,
           text ? std::to_string(text->w) + "x" + std::to_string(text->h) : TTF_GetError());
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
}

void checkSound(const char* trackPath, const char* effectPath) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return report("audio device", false, Mix_GetError());
    }
    const bool mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    report("mp3 decoder", mp3, mp3 ? "MIX_INIT_MP3" : Mix_GetError());
    Mix_Music* track = Mix_LoadMUS(trackPath);
    const double seconds = track ? Mix_MusicDuration(track) : 0;
    report("mp3 track", track != nullptr && seconds > 0,
           track ? std::to_string(seconds) + " s" : Mix_GetError());
    Mix_FreeMusic(track);
    Mix_Chunk* effect = Mix_LoadWAV(effectPath);
    report("wav effect", effect != nullptr && effect->alen > 0,
           effect ? std::to_string(effect->alen) + " bytes" : Mix_GetError());
    Mix_FreeChunk(effect);
    Mix_CloseAudio();
}

void checkXml(const char* path) {
    tinyxml2::XMLDocument document;
    const bool read = document.LoadFile(path) == tinyxml2::XML_SUCCESS;
    report("xml", read && document.RootElement() != nullptr,
           read ? document.RootElement()->Name() : document.ErrorStr());
}

std::string firstValue(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return value;
}

// The save's pattern: the write-ahead log, kept when a connection closes, a second connection
// writing beside the first (they share the log's index in memory), and everything there when
// the file is opened again.
void checkDatabase(const char* path) {
    sqlite3* first = nullptr;
    sqlite3* second = nullptr;
    sqlite3_open(path, &first);
    const std::string mode = firstValue(first, "PRAGMA journal_mode=WAL");
    report("journal mode", mode == "wal", mode);
    sqlite3_db_config(first, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int written =
        sqlite3_exec(first,
                     "PRAGMA wal_autocheckpoint=0; CREATE TABLE t (name TEXT, value TEXT);"
                     "BEGIN; INSERT INTO t VALUES ('coin', '120'); COMMIT;",
                     nullptr, nullptr, nullptr);
    sqlite3_open(path, &second);
    written |=
        sqlite3_exec(second, "INSERT INTO t VALUES ('level', '3')", nullptr, nullptr, nullptr);
    sqlite3_close(second);
    const std::string seen = firstValue(first, "SELECT group_concat(value) FROM t");
    sqlite3_close(first);
    sqlite3* again = nullptr;
    sqlite3_open(path, &again);
    const std::string kept = firstValue(again, "SELECT group_concat(value) FROM t");
    const std::string integrity = firstValue(again, "PRAGMA integrity_check");
    report("database",
           written == SQLITE_OK && seen == "120,3" && kept == "120,3" && integrity == "ok",
           "seen " + seen + ", kept " + kept + ", " + integrity);
    sqlite3_close(again);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) report("SDL", false, SDL_GetError());
    checkPicture("png", "/check/picture.png");
    checkPicture("jpeg", "/check/picture.jpg");
    if (TTF_Init() != 0) report("TTF", false, TTF_GetError());
    checkText("/check/font.ttc");
    checkSound("/check/track.mp3", "/check/effect.wav");
    checkXml("/check/strings.xml");
    checkDatabase("/tmp/check.db");
    std::printf("check_libs: %s\n", failures == 0 ? "passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}
