// The checked building blocks under the rules: index validation, 16-bit
// conversions and the two text conversions.

#include <QTest>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "checked_int16.h"
#include "indexed_array.h"
#include "text_conversion.h"

// Tests IndexedArray, ToInt16, DecimalText and CharFromCode at the edges of what they accept.
// Input within range must come through exact, and input outside it must throw the exception type
// named in the test, not wrap round to a valid value. The array and conversion tests take rows
// from their _data slots, while the others loop over values of their own.
class TestRulesPrimitives : public QObject {
  Q_OBJECT

 private slots:
  void rejectsIndexOutsideRange_data();
  void rejectsIndexOutsideRange();
  void acceptsEveryIndexInRange();
  void int16Conversions_data();
  void int16Conversions();
  void decimalText_data();
  void decimalText();
  void charFromCode();
};

void TestRulesPrimitives::rejectsIndexOutsideRange_data() {
  QTest::addColumn<long long>("index");
  QTest::newRow("just below") << 0LL;
  QTest::newRow("just above") << 53LL;
  QTest::newRow("negative") << -1LL;
  // 65537 - 65536 = 1, so an index cut to 16 bits before the check would pass as slot 1. The next
  // row does the same for 32 bits: 4294967297 - 4294967296 = 1.
  QTest::newRow("wraps to 1 as int16") << 65537LL;
  QTest::newRow("wraps to 1 as int32") << 4294967297LL;
}

void TestRulesPrimitives::rejectsIndexOutsideRange() {
  QFETCH(long long, index);
  IndexedArray<int, 1, 52> deck;
  for (int p = 1; p <= 52; ++p) deck[p] = p;
  // Each slot holds its own index, so a -1 stored anywhere by the rejected write shows up in the
  // comparison with this copy.
  const auto before = deck;

  try {
    deck[index] = -1;
    QFAIL("no exception");
  } catch (const std::out_of_range& e) {
    const std::string what = e.what();
    QVERIFY2(what.find(std::to_string(index)) != std::string::npos, e.what());
    QVERIFY2(what.find("1..52") != std::string::npos, e.what());
  }
  QCOMPARE(deck, before);

  // Reading through a const reference picks the const operator[], which has to check the index as
  // well.
  const auto& constDeck = deck;
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, constDeck[index]);
}

void TestRulesPrimitives::acceptsEveryIndexInRange() {
  IndexedArray<int, 2, 14> ranks;
  for (std::int16_t v = 2; v <= 14; ++v) ranks[v] = v * 10;
  // Iteration must start at the lowest index, 2, and go up: 20, 30, and so on to 140.
  int expected = 20;
  for (int value : ranks) {
    QCOMPARE(value, expected);
    expected += 10;
  }
  QCOMPARE(ranks[14], 140);
}

void TestRulesPrimitives::int16Conversions_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<bool>("fits");
  QTest::newRow("largest") << 32767.0 << true;
  QTest::newRow("smallest") << -32768.0 << true;
  QTest::newRow("one over") << 32768.0 << false;
  QTest::newRow("one under") << -32769.0 << false;
  QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
  QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
}

void TestRulesPrimitives::int16Conversions() {
  QFETCH(double, value);
  QFETCH(bool, fits);
  if (fits) {
    QCOMPARE(ToInt16(value), static_cast<std::int16_t>(value));
    QCOMPARE(ToInt16(static_cast<long long>(value)), static_cast<std::int16_t>(value));
  } else {
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, ToInt16(value));
    // Only NaN differs from itself. NaN and infinity skip the integer overload because converting
    // them to long long is undefined; 32768 and -32769 go through both.
    if (value == value && value != std::numeric_limits<double>::infinity()) {
      QVERIFY_THROWS_EXCEPTION(std::overflow_error, ToInt16(static_cast<long long>(value)));
    }
  }
}

void TestRulesPrimitives::decimalText_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("one digit") << 7 << "7";
  QTest::newRow("two digits") << 10 << "10";
  QTest::newRow("zero") << 0 << "0";
  QTest::newRow("negative") << -3 << "-3";
  QTest::newRow("largest") << 32767 << "32767";
}

void TestRulesPrimitives::decimalText() {
  QFETCH(int, value);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(DecimalText(static_cast<std::int16_t>(value))), text);
}

void TestRulesPrimitives::charFromCode() {
  // Code 0 must still give a string of length one. Codes above 127 may be negative as a plain
  // char, 167 becoming -89, hence the comparison as unsigned char.
  for (int code : {0, 65, 167, 170, 255}) {
    const std::string text = CharFromCode(code);
    QCOMPARE(text.size(), std::size_t{1});
    QCOMPARE(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(code));
  }
  // The nearest codes outside 0..255; cut to a byte they would become 0 and 255.
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CharFromCode(256));
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CharFromCode(-1));
}

QTEST_APPLESS_MAIN(TestRulesPrimitives)
#include "tst_rules_primitives.moc"
