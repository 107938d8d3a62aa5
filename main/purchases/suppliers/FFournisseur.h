#pragma once
// The supplier list "Fournisseurs": the suppliers found by the five search boxes, and their
// creation, modification and deletion. The list owns the supplier data module while it is open.

#include "ListeReference.h"
#include "VueFournisseur.h"

class QLabel;
class QLineEdit;
class TMdFournisseur;

class TFrmFournisseurs : public TFrmListeReference, public TVueListeFournisseurs {
    Q_OBJECT
public:
    explicit TFrmFournisseurs(QWidget* parent = nullptr);
    ~TFrmFournisseurs() override;

    TMdFournisseur* const Module;
    QLineEdit *EdRechFou, *EdRechRaisoc, *EdRechCatJur, *EdRechCP, *EdRechVille;
    QLabel* LblSupprimer;

    // Selects again with the texts of the search boxes.
    void Rechercher();
    void ActiverBoutons() override;
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

// The open list, if any.
inline TFrmFournisseurs* FrmFournisseurs = nullptr;
