// The title screen, the closing screen and the centring of their lines.
#pragma once
#include <string>
#include <string_view>

#include "text/screen.h"

namespace varlune {

constexpr int centringWidth = 60;

// Puts (width - length) / 2 spaces in front of the text, none when the text
// is as wide as the width or wider.
std::string centreText(int width, std::string_view text);

void showTitleScreen(ScreenModel& screen);
void showClosingScreen(ScreenModel& screen);

}  // namespace varlune
