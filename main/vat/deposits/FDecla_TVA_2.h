#pragma once
// "Déclarations des acomptes de TVA": the deposits of the simplified regime and their payments,
// and every operation on a deposit: its notice entered or opened, its payment or refund, its
// printed notice.

#include "ModuleFenetre.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;
class TGrille;
class TMdDeclaTVA;
class TMdDeclaTVACA12;
class TMdDeclaTVA_ACPT;
class TNavigation;

class TFrmDecla_TVA_2 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDecla_TVA_2(QWidget* parent = nullptr);
    ~TFrmDecla_TVA_2() override;

    // The navigation of the tab shown, then the four actions from the selected deposit's state.
    void MajBoutons();

    QPushButton *LblOnlDecla, *LblPnlPaiement;
    QWidget *PnlDeclaration, *PnlPaiement;
    TGrille *DbgFD, *DbgPaiement;
    TNavigation* Navigation;
    QPushButton *BtnPreparerDecla, *BtnModifier, *BtnPayer, *BtnRecapitulatif, *BtnRemboursement, *BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    void AfficherOnglet(bool Declarations);
    void Saisir(bool Nouveau);
    void Regler(bool Remboursement);

    // The CA3 and CA12 modules first: the deposits read the previous returns through them.
    TModuleFenetre<TMdDeclaTVA> declarations_;
    TModuleFenetre<TMdDeclaTVACA12> ca12_;
    TModuleFenetre<TMdDeclaTVA_ACPT> module_;
    bool montre_ = false;
};

inline TFrmDecla_TVA_2* FrmDecla_TVA_2 = nullptr;
