#pragma once
// The add-on's pictures, drawn here: the menu picture of the frame, the icons of the side menus
// under their collection names, and the two image lists of the glow buttons, VILAqua (aqua on
// white, for buttons without a caption) and VILBlack (black, beside a caption). Both lists hold
// the same pictures in the same order; index 9 is the back-to-list arrow.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ImagesComplement {

// The side-menu icon of that collection name ("icone-sauvegarder-black", "Icone-plus-black" …);
// a name the collection does not hold gives a null icon.
QIcon Icone(const QString& Nom);

// The three horizontal bars of the header's menu picture, 32×32, white.
QPixmap ImageMenu();

enum class Liste { VILAqua, VILBlack };
inline constexpr int IndexRetourListe = 9;
inline constexpr int NombreImages = 10;
// Picture Index of the list, 24×24; null past the list.
QPixmap Image(Liste Liste, int Index);
QColor CouleurListe(Liste Liste);

// The arrows of the four navigation buttons: first, previous, next, last.
enum class Sens { Premier, Precedent, Suivant, Dernier };
QIcon IconeNavigation(Sens Sens);

} // namespace ImagesComplement
