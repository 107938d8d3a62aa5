#pragma once
// "Préparer la déclaration de TVA - CA12 - (Bêta)": the year's return box by box, a few boxes and
// the declaration date to correct, the lines behind an amount on a click, and its generation:
// checked, confirmed, posted and saved in one transaction.

#include "VuesDeclaTVACA12.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TMdDeclaTVA;
class TMdDeclaTVACA12;

class TFrmDeclaTVA12 : public QDialog, public TVueDeclaTVA12 {
    Q_OBJECT
public:
    // On the modules of the pair the VAT returns window holds, its CA12 record open on the return.
    explicit TFrmDeclaTVA12(QWidget* parent = nullptr);
    ~TFrmDeclaTVA12() override;

    void AfficherSolde(const QString& Libelle, const QString& Montant) override;
    void AfficherDeductions(bool Forfait) override;

    QLabel* LblTVADue;
    QLabel* lblTVA;
    QLabel* LblRegimeTVA;
    QLabel* LblEntreprise;
    QLineEdit* EdDateDeclaration;
    QLineEdit* EdCase20;
    QLineEdit* EdCase21;
    QLabel* LblCase20;
    QLabel* LblCase21;
    QPushButton* BtnInfo;
    QPushButton* BtnGenerer;
    QPushButton* BtnRetour;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnGenererClick();
    void BtnRetourClick();
    void DetailCase(const QString& Champ);
    // The refusal shown with the focus on that edit; false, to stop the generation.
    bool Refuser(const QString& Message, QWidget* Controle = nullptr);
    // The checks before the confirmation; false after the first refusal.
    bool Controler();
    // Posts and saves the generated return in one transaction.
    void Enregistrer();
    void ReinitialiserPaiement();

    TMdDeclaTVA& md_;
    TMdDeclaTVACA12& md12_;
    TFieldBinder* binder_;
};

inline TFrmDeclaTVA12* FrmDeclaTVA12 = nullptr;

// The preparation window of the VAT returns window's slot, over the CA12 record it prepared.
void PreparerDeclaTVACA12(QWidget* Appelant, TMdDeclaTVA& Module, TMdDeclaTVACA12& ModuleCA12);
