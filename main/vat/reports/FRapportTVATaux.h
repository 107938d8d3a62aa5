#pragma once
// "Rapport de TVA par taux": the VAT collected over a period, one line per collected-VAT account
// and posting nature, with its base and its tax; for either regime. It opens on the current
// quarter and runs again on "Exécuter le rapport".

#include <QDialog>

class QPushButton;
class TEntetePeriode;
class TGrille;
class TMdRapportTauxTVA;

class TFrmRapportTVATaux : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRapportTVATaux(QWidget* parent = nullptr);
    ~TFrmRapportTVATaux() override;

    TEntetePeriode* Entete;
    TGrille* DbgArticle;
    QPushButton* BtnFermer;

    // The lines for the header's dates.
    void CalculRapport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMdRapportTauxTVA* module_;
};

inline TFrmRapportTVATaux* FrmRapportTVATaux = nullptr;
