#pragma once

#include <QString>

class QWidget;

// A modal message box with a text, a title, one OK button and no icon.
// Returns once the player has dismissed it, however that was done.
void MsgBox(QWidget* owner, const QString& prompt, const QString& title);
