#pragma once
// The chart of accounts "Plan comptable": the accounts searched by number, display name and
// state, their balance over the current fiscal year, their activation and their renaming.

#include "ListeReference.h"

class QButtonGroup;
class QLineEdit;
class TMdPlanComptable;

class TFrmPlanComptable : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmPlanComptable(QWidget* parent = nullptr);
    ~TFrmPlanComptable() override;

    TMdPlanComptable* const Module;
    QLineEdit* EdRechNumero;
    QLineEdit* EdRechLibelle;
    // "Tous les comptes" (0), "Comptes actifs" (1, chosen), "Comptes inactifs" (2).
    QButtonGroup* RgComptes;
    QPushButton* BtnActiver;

    // The accounts the search controls select, on the first one.
    void Rechercher();
    // "Modifier" and the activation only on a list that has rows.
    void ActiverBoutons();
    void MajBoutonsActions() override;

protected:
    void showEvent(QShowEvent* event) override;
    void Ouvrir() override;
    void Modifier() override;
    // Accounts are delivered with the database, never created or deleted here.
    void Creer() override { }
    void Supprimer() override { }

private:
    void BtnActiverClick();
};

inline TFrmPlanComptable* FrmPlanComptable = nullptr;
