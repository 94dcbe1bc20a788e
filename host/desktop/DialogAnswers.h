#pragma once

#include <memory>

#include "HostAnswers.h"

namespace desktop {

// Two-button SDL message boxes over the game window.
std::unique_ptr<host::HostAnswers> createDialogAnswers();

}  // namespace desktop
