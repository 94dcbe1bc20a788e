#pragma once

// What the game does when the host reports the outcome of a microblog post (the native
// callbacks `sendWeiboSucess` and `sendWeiboFail`). Main thread only.

// Coins the first successful share pays.
inline constexpr int kFirstShareReward = 50;

// Shows the success message; the first successful share also pays 50 coins, saved at once.
void sendSucess();
// Shows the failure message; nothing else changes.
void sendFail();
