#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "form1.h"
#include "rigged_random.h"
#include "suit_face.h"
#include "test_cards.h"

// A window whose every shuffle deals the next queued hand, in the given
// suit face ("Symbol", or a face that does not exist for the Unicode
// signs). It is not shown: each test shows it, one with two tables each in
// its turn.
struct RiggedTable {
  explicit RiggedTable(const QStringList& hands, const QString& face = QStringLiteral("Symbol")) {
    for (const QString& hand : hands) random.Queue(HandFromText(hand.toStdString()));
    form = std::make_unique<Form1>(random, SuitFace::Named(face));
  }
  RiggedRandom random;
  std::unique_ptr<Form1> form;
};
