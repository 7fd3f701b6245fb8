#!/usr/bin/python3
"""Prints what the game's status line says of a traded hand, given its five
cards in words ("ten of clubs"), one an argument: the poker hand it is, by
the rules of five-card draw, worked out here on its own."""

import collections
import sys

RANKS = ["two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "jack", "queen", "king", "ace"]
SUITS = ["spades", "hearts", "clubs", "diamonds"]


def card(words):
    rank, of, suit = words.split(" ")
    if of != "of" or rank not in RANKS or suit not in SUITS:
        raise ValueError("not a card: %r" % words)
    return RANKS.index(rank) + 2, suit


def name(cards):
    values = sorted(value for value, _ in cards)
    flush = len({suit for _, suit in cards}) == 1
    # The ace counts high, or low in A 2 3 4 5 only.
    straight = len(set(values)) == 5 and (values[4] - values[0] == 4 or values == [2, 3, 4, 5, 14])
    counts = sorted(collections.Counter(values).values(), reverse=True)
    if straight and flush and values[0] == 10:
        return "Royal Flush!! Easter Egg: Click a Spade, Heart, Club, and a Diamond in Sequence!"
    if straight and flush:
        return "Straight Flush!"
    if counts[0] == 4:
        return "Four of a Kind!"
    if counts[:2] == [3, 2]:
        return "Full House!"
    if flush:
        return "Flush!"
    if straight:
        return "Straight!"
    if counts[0] == 3:
        return "Three of a Kind!"
    if counts[:2] == [2, 2]:
        return "Two Pair!"
    if counts[0] == 2:
        return "Pair"
    return "No Hand"


def main():
    if len(sys.argv) != 6:
        print("usage: hand_name.py CARD CARD CARD CARD CARD", file=sys.stderr)
        return 2
    try:
        cards = [card(words) for words in sys.argv[1:]]
    except ValueError as error:
        print("hand_name.py: %s" % error, file=sys.stderr)
        return 2
    if len(set(cards)) != 5:
        print("hand_name.py: a card twice", file=sys.stderr)
        return 2
    print(name(cards))
    return 0


if __name__ == "__main__":
    sys.exit(main())
