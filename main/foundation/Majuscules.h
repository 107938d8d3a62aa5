#pragma once
// An edit whose text turns to upper case as it is typed.

class QLineEdit;

// The caret stays where it was.
void SaisieMajuscules(QLineEdit* Edit);
