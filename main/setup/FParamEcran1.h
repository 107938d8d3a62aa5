#pragma once
// First window of the first-run wizard: the company's name, phones, e-mail, web site, head-office
// address and billing address, with the postcode and town searches; from here the user may also
// restore a backup instead.

#include "FenetreAssistant.h"

class QComboBox;
class QGroupBox;
class TFieldBinder;
class TMdParamEcran;
class TCompletionAdresse;

class TFrmParamEcran1 : public TFenetreAssistant {
    Q_OBJECT
public:
    // Opens the wizard's datasets in the data module, which the window does not own.
    explicit TFrmParamEcran1(TMdParamEcran& Module, QWidget* parent = nullptr);

    QLineEdit *EdRaisoc, *EdCliPRefTel, *EdEntTel, *EdCliPRefFax, *EdCliFax, *EdEntPrefPort, *EdEntPort, *EdEntMail, *EdSiteWeb;
    QGroupBox *GbxAdrSiege, *GbxAdrFact;
    QLineEdit *EdEntAdr1, *EdEntADr2, *EdLieuDit, *EdBoitePostale, *EdEntCP, *EdEntVille;
    QComboBox *EdListCP, *EdListVille;
    QCheckBox* CbxAdrFacturation;
    QLineEdit *EdEntAdr1Fact, *EdEntAdr2Fact, *EdLieuDitFact, *EdEntBPFact, *EdEntCPFact, *EdEntVilleFact;
    QComboBox *LstEntCPFact, *LstEntVilleFact;
    QPushButton *BtnSuivant, *BtnRestaurer, *BtnImportBrio;

protected:
    void showEvent(QShowEvent* event) override;
    void DemandeFermeture() override;

private:
    void Construire();
    void ActiverFacturation(bool Actif);
    void Suivant();
    void Restaurer();
    void ImporterBrio();

    TMdParamEcran& md_;
    TFieldBinder* binder_;
    TCompletionAdresse *siege_ = nullptr, *facturation_ = nullptr;
    bool restauration_ = false;
    bool importation_ = false; // a Brio database came in: the run ends without a question
};
