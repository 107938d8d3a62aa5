#pragma once
// The wait window of the regeneration of a closed year's documents: one group per kind of
// document and per book, each a caption, a bar from 0 to 100, for the documents a counter
// "done/count", and a mark shown once the group is finished.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <array>

class TFrmAttenteCloture : public QWidget {
    Q_OBJECT
public:
    enum TGroupe { Factures, Acomptes, AvoirsFA, AvoirsAA, Achats, Recettes, Treso };

    explicit TFrmAttenteCloture(QWidget* parent = nullptr);

    QProgressBar *PBFactures, *PBAcomptes, *PBAvoirsFA, *PBAvoirsAA, *PBAchats, *PBRecettes, *PBTreso;
    QLabel *LblFactures, *LblAcomptes, *LblAV, *LblAA;
    QLabel *ImageFacturesOK, *ImageAcomptesOK, *ImageAvoirsOK, *ImageAA, *ImageAchatsOK, *ImageRecettesOK, *ImageTresoOK;

    // A group with nothing to do: its caption greyed, its bar hidden.
    void Desactiver(TGroupe Groupe);
    // The bar at that position, the window repainted; the counter (documents only) at Fait/Nombre.
    void Avancer(TGroupe Groupe, int Position);
    void Compter(TGroupe Groupe, int Fait, int Nombre);
    // The group's mark shown.
    void Terminer(TGroupe Groupe);

private:
    struct TLigne {
        QLabel* Titre;
        QProgressBar* Barre;
        QLabel* Compteur; // null for the books
        QLabel* Fait;
    };
    std::array<TLigne, 7> lignes_;
};
