#pragma once
// Third window of the first-run wizard, shown only to a business with personal services: the
// declaration and approval, the URSSAF credentials and the billing options of that activity.

#include "FenetreAssistant.h"

class TDateLiee;
class TFieldBinder;
class TMdParamEcran;

class TFrmParamEcran2 : public TFenetreAssistant {
    Q_OBJECT
public:
    explicit TFrmParamEcran2(TMdParamEcran& Module, QWidget* parent = nullptr);

    QCheckBox *CbxSPAgrSimple, *CbxSPAgrQualite, *CbxConnexionUrssaf, *CbxSPFacturationMensuelle, *CbxCooperative, *CbxAssociationSAP;
    QLineEdit *EdNumAgrSimple, *EdNumAgrQualite, *EdClientID, *EdClientSecret;
    TDateLiee *EdSPDateSimple, *EdSPDateQualite;
    QLabel *Label42, *Label43, *Label1, *Label2, *LblClientID, *LblClientSecret;
    QPushButton *BtnPrec, *BtnSuivant;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Construire();
    void Suivant();
    void EcrireSecret();
    void ActiverConnexion(bool Coche);
    void ActiverDeclaration(bool Coche);
    void ActiverAgrement(bool Coche);

    TMdParamEcran& md_;
    TFieldBinder* binder_;
};
