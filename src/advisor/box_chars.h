// The code page 437 characters the screens are drawn with: single, double and
// mixed box lines, the shades of the textured background and the arrows.
#pragma once
#include <string>

namespace vnt::cp {

// single lines
inline constexpr char hz = '\xC4', vt = '\xB3';
inline constexpr char topLeft = '\xDA', topRight = '\xBF', bottomLeft = '\xC0', bottomRight = '\xD9';
// double lines
inline constexpr char dHz = '\xCD', dVt = '\xBA';
inline constexpr char dTopLeft = '\xC9', dTopRight = '\xBB', dBottomLeft = '\xC8', dBottomRight = '\xBC';
// single verticals with double horizontals (the dialog and text windows)
inline constexpr char mTopLeft = '\xD5', mTopRight = '\xB8', mBottomLeft = '\xD4', mBottomRight = '\xBE';
// background shades: 176 + textureIndex
inline constexpr int lightShade = 176;
// arrows
inline constexpr char right = '\x10', left = '\x11';

inline std::string rep(char c, int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, c); }
inline std::string rep(int c, int n) { return rep(static_cast<char>(c), n); }

}  // namespace vnt::cp
