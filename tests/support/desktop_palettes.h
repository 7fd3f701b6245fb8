#pragma once

// Colour schemes of players' desktops, as their platform themes hand them
// to the application.

#include <QColor>
#include <QPalette>
#include <QStringList>

// qt6ct's "darker" colour scheme, colours in QPalette::ColorRole order, as
// that platform theme hands it to the application.
inline const char* const kDarkerActive =
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff";
inline const char* const kDarkerDisabled =
    "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
    "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff";

// qt6ct's "darker" scheme as a palette: a #222020 window with white text.
inline QPalette DarkerPalette() {
  QPalette palette;
  const auto fill = [&palette](QPalette::ColorGroup group, const char* colours) {
    const QStringList list = QString::fromLatin1(colours).split(QStringLiteral(", "));
    for (int role = 0; role < list.size(); ++role) {
      palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(list[role]));
    }
  };
  fill(QPalette::Active, kDarkerActive);
  fill(QPalette::Inactive, kDarkerActive);
  fill(QPalette::Disabled, kDarkerDisabled);
  return palette;
}
