#pragma once

// The rows of 40 pixels that the library's lists show in a height: 16 on a tall screen.
inline int libraryRowCount(int height)
{
    return height > 677 ? 16 : (height + 2) / 40;
}
