#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "check_box.h"
#include "command_button.h"
#include "common_dialog.h"
#include "form.h"
#include "frame.h"
#include "indexed_array.h"
#include "rank_label.h"
#include "status_line.h"
#include "suit_face.h"
#include "suit_label.h"
#include "table_fit.h"
#include "table_state.h"

class CardFace;
struct ControlRow;
class QScreen;

// The game's one window. It owns the whole game state (its TableState base)
// and every control, and its procedures drive the game:
//   start-up        Form_Load: FillTables, Shuffle, Deal
//   Deal New Game   cmdDealNew_Click: Shuffle, Deal, status, Trade Cards on
//   Trade Cards     cmdTrade_Click: TradeIn, Deal, CheckWin, Trade Cards off
//   suit signs      lblSuit_Click: the hidden recolouring sequence
// Column k of the table shows Hand slot k in lblVal(k), lblSuit(k) and
// cmdKeep(k).
class Form1 : public Form, public TableState {
  Q_OBJECT

 public:
  // Builds every control in its designed state, then raises Load: a
  // constructed window shows a shuffled hand that cannot be traded yet, and
  // has not been shown. Throws UnusableDesktop where the table cannot be
  // drawn on the screen it is to open on (see table_fit.h).
  explicit Form1(QWidget* parent = nullptr);
  // The same with another random source and suit face, for tests.
  Form1(RandomSource& random, const SuitFace& suitFace, QWidget* parent = nullptr);
  ~Form1() override;

  // Event handlers. A fault raised in one of them propagates to the caller;
  // the controls' events reach them through RunHandler, which reports it.
  void Form_Load();
  void cmdDealNew_Click();
  void cmdTrade_Click();
  void lblSuit_Click(std::int16_t Index);

  // The scale the table is laid out at, and whether the screen made it
  // smaller than the desktop's text asks.
  const TableFit& Fit() const { return *fit_; }
  // The control of a row of the layout table.
  QWidget* Widget(const ControlRow& row) const;

  CommonDialog cD;
  CommandButton* cmdDealNew = nullptr;
  CommandButton* cmdTrade = nullptr;
  Frame* Frame1 = nullptr;
  StatusLine* lblStatus = nullptr;
  IndexedArray<CheckBox*, 0, 4> cmdKeep{};
  IndexedArray<SuitLabel*, 0, 4> lblSuit{};
  IndexedArray<RankLabel*, 0, 4> lblVal{};
  // The card face behind column k's rank and suit labels.
  IndexedArray<CardFace*, 0, 4> cardFaces{};

  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Form1(RandomSource* random, const SuitFace& suitFace, QWidget* parent);
  void CreateControls();
  // Makes the control of a row of the layout table, in its designed state.
  void Create(const ControlRow& row);
  // Places every control from the layout table at the scale the desktop's
  // current font and style call for, and sizes the window to match.
  void LayOut();
  // LayOut while the game runs: a desktop the table cannot be drawn on
  // keeps the table as it was, said in one line, and the game goes on.
  // False where the new layout was refused.
  bool LayOutAgain();
  // Lays the table out again whenever the scale of the screen it is on
  // changes, as Qt 6.4 tells of it (see the definition).
  void FollowScale(QScreen* onScreen);
  // Lays the table out again at the window's new device pixel ratio.
  void FollowNewRatio();
  // Makes the form no larger than the window the window system has.
  void KeepWithinWindow();
  // Moves a shown window whose new size runs past its screen's edge back
  // inside the screen's free area.
  void KeepOnScreen();

  // Shows Hand in the card columns and clears every Keep box.
  void Deal();
  // Writes the category of Hand to the status line.
  void CheckWin();
  // Lets the player pick a colour for each suit in turn.
  void EasterEgg();

  // The suit face at its designed size, sized anew for each scale.
  SuitFace suitFace_;
  // The table as it was last laid out; none until the first LayOut.
  std::optional<TableFit> fit_;
  // The last refusal said while the game runs, until a table is laid out.
  std::string refused_;
  bool openingAnnounced_ = false;
};
