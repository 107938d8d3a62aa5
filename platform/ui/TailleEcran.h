#pragma once
// Windows on the smallest screen the program accepts (1024 × 600), where a window's designed size
// may not fit: it is sized within the screen, and a tall body scrolls above its buttons.

#include <QSize>

class QLayout;
class QTreeView;
class QWidget;

// The size wanted, within the available area of the window's screen, its frame included.
void TaillerFenetre(QWidget& Fenetre, const QSize& Voulue);

// Moves the window, its frame included, to the middle of the available area of its screen; a
// window larger than that area keeps its top left corner in view.
void CentrerFenetre(QWidget& Fenetre);

// A list of pages as wide as its longest name, its sub-pages unfolded and a scroll bar counted:
// no name is cut, whatever the window's width.
void LargeurArbre(QTreeView& Arbre);

// A frameless scroll area around a body (the pages beside a list of pages) which it takes: the
// body scrolls up and down when the window is lower than it, what lies beside it stays in view.
QWidget* CorpsDefilant(QWidget* Corps, QWidget* Parent);

// A frameless scroll area around a column of buttons beside a list, which it takes: it scrolls up
// and down only, as wide as its buttons and a scroll bar.
QWidget* ColonneDefilante(QLayout* Contenu, QWidget* Parent);

// For a window laid out as one column whose last item is its row of buttons: everything above
// that row moves into a frameless scroll area, so the buttons stay in view on any screen, and the
// window takes its designed size within the screen (a later TaillerFenetre may set another).
void DefilerCorps(QWidget& Fenetre);

// A strip of fixed height (a bar of icons) that scrolls sideways when the window is narrower than
// it, instead of making the window wider: it is as high as the strip, plus the scroll bar while
// one shows.
QWidget* BandeDefilante(QWidget* Bande, QWidget* Parent);
