#pragma once

class GameScene;

// What the end of a single-player game settles: stars and experience, the task reports, the
// player's progress and records, the saves, and the results screen that replaces the game.
// The game calls it once, from `gamePass` or `gameOver`.
namespace GameEnd {

// Stars of a passed level: 3 without a wrong tap, 2 with one to three, else 1; one fewer (not
// below 1) with less than 20 seconds left.
int cacluateStarLevel(int wrongTaps, float timeLeft);
// Adds this game's experience (102, or (score + 1) x 10 up to 102 in endless and ranked games)
// and saves it; true when the player level rose (by one at most).
bool addExp(int score);
// Hands a ranked game's record to the host's leaderboard.
void sumbitMMScore(int record);

// A passed level: progress, experience, tasks, saves and the results screen; the score that
// the results show (the stars of a normal level).
int gamePass(const GameScene& game);
// A game ended by time or a bomb: records, experience, tasks, saves and the results screen.
void gameOver(const GameScene& game);

}  // namespace GameEnd
