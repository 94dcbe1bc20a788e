#pragma once

#include <memory>

#include "HostAnswers.h"
#include "Leaderboard.h"
#include "engine/services/MessageBox.h"

namespace web {

// The page's own dialogs for the host's questions (leave the game, post the microblog).
std::unique_ptr<host::HostAnswers> createPageAnswers();
// The page's alert for the game's message boxes.
std::unique_ptr<engine::MessagePresenter> createPageMessagePresenter();
// Shows the ranked leaderboard over the game, with the new score's rank (0: not kept).
void showLeaderboard(const host::Leaderboard& board, int rank);

}  // namespace web
