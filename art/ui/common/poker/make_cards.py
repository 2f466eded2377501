#!/usr/bin/env python3
"""Draws the card faces, the back and the highlight frame as N@2x.svg beside this script.

A card's number is its byte: the suit in the high nibble (0 diamonds, 1 clubs, 2 hearts, 3 spades) and the rank
1 to 13 in the low one. Each face carries a large rank and suit in its upper left corner, readable when a seat shows
the card small, and a large suit in the lower right. Picture 100 is the back and 101 the frame laid over a card of
the best hand. Run it again after changing the drawing.
"""

from pathlib import Path

WIDTH, HEIGHT = 90, 126
RED, BLACK = "#C8262B", "#1E2329"
RANKS = {1: "A", 11: "J", 12: "Q", 13: "K"}

# Each suit in a box of 100 x 100.
SUITS = {
    0: (RED, '<path d="M50 0 L88 50 L50 100 L12 50 Z"/>'),
    1: (BLACK, '<circle cx="50" cy="26" r="23"/><circle cx="24" cy="58" r="23"/><circle cx="76" cy="58" r="23"/>'
               '<path d="M44 55 C44 78 39 91 30 100 L70 100 C61 91 56 78 56 55 Z"/>'),
    2: (RED, '<path d="M50 94 C22 72 0 52 0 29 C0 12 12 0 27 0 C38 0 46 7 50 17 C54 7 62 0 73 0 C88 0 100 12 100 29'
             ' C100 52 78 72 50 94 Z"/>'),
    3: (BLACK, '<path d="M50 0 C64 22 100 40 100 63 C100 78 88 88 74 88 C64 88 57 84 53 77 C54 87 58 94 66 100 L34 100'
               ' C42 94 46 87 47 77 C43 84 36 88 26 88 C12 88 0 78 0 63 C0 40 36 22 50 0 Z"/>'),
}


def suit(kind, x, y, size):
    colour, shape = SUITS[kind]
    scale = size / 100
    return f'<g transform="translate({x} {y}) scale({scale})" fill="{colour}">{shape}</g>'


def face(kind, rank):
    colour = SUITS[kind][0]
    label = RANKS.get(rank, str(rank))
    size = 40 if len(label) == 1 else 34
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <rect x="1" y="1" width="{WIDTH - 2}" height="{HEIGHT - 2}" rx="9" fill="#FFFFFF" stroke="#B9C0C7" stroke-width="2"/>
  <text x="8" y="42" font-family="Inter" font-weight="800" font-size="{size}" letter-spacing="-2" fill="{colour}">{label}</text>
  {suit(kind, 9, 50, 26)}
  {suit(kind, 38, 68, 46)}
</svg>
'''


BACK = f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <defs>
    <pattern id="weave" width="12" height="12" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
      <rect width="12" height="12" fill="#1F4E8C"/>
      <rect width="6" height="12" fill="#2A62A8"/>
    </pattern>
  </defs>
  <rect x="1" y="1" width="{WIDTH - 2}" height="{HEIGHT - 2}" rx="9" fill="#FFFFFF" stroke="#B9C0C7" stroke-width="2"/>
  <rect x="7" y="7" width="{WIDTH - 14}" height="{HEIGHT - 14}" rx="5" fill="url(#weave)"/>
  <circle cx="{WIDTH / 2}" cy="{HEIGHT / 2}" r="17" fill="#F2B33D" stroke="#FFFFFF" stroke-width="3"/>
  <text x="{WIDTH / 2}" y="{HEIGHT / 2 + 8}" font-family="Inter" font-weight="800" font-size="22" fill="#1F4E8C"
        text-anchor="middle">Z</text>
</svg>
'''

HIGHLIGHT = f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <rect x="3" y="3" width="{WIDTH - 6}" height="{HEIGHT - 6}" rx="8" fill="#FFD54A" fill-opacity="0.14"
        stroke="#FFC83D" stroke-width="5"/>
</svg>
'''


def main():
    folder = Path(__file__).resolve().parent
    for kind in SUITS:
        for rank in range(1, 14):
            (folder / f"{kind * 16 + rank}@2x.svg").write_text(face(kind, rank))
    (folder / "100@2x.svg").write_text(BACK)
    (folder / "101@2x.svg").write_text(HIGHLIGHT)


if __name__ == "__main__":
    main()
