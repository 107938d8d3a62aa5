#pragma once
// Rows of bound options on the pages of the settings window: check boxes ("T"/"F"), whole or
// decimal numbers, and read-only values, each with its object name and caption.

class QFormLayout;
class QWidget;
class TFieldBinder;

enum class TGenre { Case, Entier, Decimal, Lecture };

struct TOption {
    const char* Nom;
    const char* Texte;
    const char* Colonne;
    TGenre Genre = TGenre::Case;
};

void AjouterOptions(QFormLayout* Formulaire, TFieldBinder* Binder, const TOption* Options, int Nombre, QWidget* Page);

template <int N> void AjouterOptions(QFormLayout* Formulaire, TFieldBinder* Binder, const TOption (&Options)[N], QWidget* Page)
{
    AjouterOptions(Formulaire, Binder, Options, N, Page);
}
