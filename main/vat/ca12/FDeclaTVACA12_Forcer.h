#pragma once
// "Déclaration de TVA CA12 - Froçage des données": every box of a CA12 return typed over through
// the forced view of the CA12 module, the totals following, saved with the list row once the
// checks pass.

#include "VuesDeclaTVACA12.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TFieldBinder;
class TMdDeclaTVA;
class TMdDeclaTVACA12;

class TFrmDeclaTVACA12_Forcer : public QDialog, public TVueDeclaTVACA12Forcer {
    Q_OBJECT
public:
    // On the modules of the pair the VAT returns window holds.
    explicit TFrmDeclaTVACA12_Forcer(QWidget* parent = nullptr);
    ~TFrmDeclaTVACA12_Forcer() override;

    void AfficherSolde(const QString& Libelle, const QString& Montant) override;
    void FocaliserSaisie(const QString& NomControle) override;

    QLabel* LblTVADue;
    QLabel* lblTVA;
    QLabel* LblRegimeTVA;
    QLabel* LblEntreprise;
    QPushButton* BtnGenerer;
    QPushButton* BtnImprimer;
    QPushButton* BtnRetour;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnGenererClick();
    void BtnRetourClick();

    TMdDeclaTVA& md_;
    TMdDeclaTVACA12& md12_;
    TFieldBinder* binder_;
};

inline TFrmDeclaTVACA12_Forcer* FrmDeclaTVACA12_Forcer = nullptr;

// The forced values of return IdDeclaration, when its CA12 record exists: the window of the VAT
// returns window's slot.
void ForcerDeclaTVACA12(QWidget* Appelant, TMdDeclaTVA& Module, TMdDeclaTVACA12& ModuleCA12, int IdDeclaration);
