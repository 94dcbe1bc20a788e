#pragma once

// The font of every text label of the game unless a screen names another: the GBK-encoded
// Chinese name of the system's YaHei font, as the content registers it.
inline constexpr const char* kGameFont = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";
