#pragma once

// What the player sees, written out here instead of taken from the game's own
// tables, so that a wrong table cannot pass both sides of a check.

#include <QString>
#include <array>
#include <string>

#include "hand_evaluation.h"

// The window's title and the status line's texts besides the results.
inline const QString kTitleText = QStringLiteral("Zelmar 2003 by Quorvin -- \"That's Wack!\"");
inline const QString kOpeningText = QStringLiteral("Click \"Deal New Game\" to play!");
inline const QString kTradingText = QStringLiteral("Trade in as many cards as you like!");
// The title of the box that reports a fault: the program's name.
inline const QString kFaultTitle = QStringLiteral("Zelmar 2003");

// The rank caption of a Value, 2..14.
inline std::string RankCaption(int value) {
  static const std::array<const char*, 13> kRanks{"2", "3",  "4", "5", "6", "7", "8",
                                                  "9", "10", "J", "Q", "K", "A"};
  return kRanks.at(static_cast<std::size_t>(value - 2));
}

// The caption of a suit label for a Suit, 1..4: the one byte of its sign's
// code in the Symbol encoding.
inline std::string SuitCode(int suit) {
  static constexpr std::array<unsigned char, 4> kCodes{170, 169, 167, 168};
  return std::string(1, static_cast<char>(kCodes.at(static_cast<std::size_t>(suit - 1))));
}

// The Unicode sign of a Suit, 1..4.
inline QChar UnicodeSuitSign(int suit) {
  static constexpr std::array<char16_t, 4> kSigns{u'\u2660', u'\u2665', u'\u2663', u'\u2666'};
  return QChar(kSigns.at(static_cast<std::size_t>(suit - 1)));
}

// The hidden colour run's message boxes: their title, and the message before
// the chooser of a Suit, 1..4.
inline const QString kEggTitle = QStringLiteral("Easter Egg");
inline QString EggMessage(int suit) {
  static const std::array<const char*, 4> kMessages{
      "Choose Color for Spades...", "Choose Color for Hearts...", "Choose Color for Clubs...",
      "Choose Color for Diamonds..."};
  return QString::fromLatin1(kMessages.at(static_cast<std::size_t>(suit - 1)));
}

// The status-line message of a category.
inline QString ResultMessage(HandCategory category) {
  static const std::array<const char*, 10> kMessages{
      "Royal Flush!! Easter Egg: Click a Spade, Heart, Club, and a Diamond in Sequence!",
      "Straight Flush!",
      "Four of a Kind!",
      "Full House!",
      "Flush!",
      "Straight!",
      "Three of a Kind!",
      "Two Pair!",
      "Pair",
      "No Hand",
  };
  return QString::fromLatin1(kMessages.at(static_cast<std::size_t>(category)));
}
