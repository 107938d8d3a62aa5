#pragma once
// "Ajout / Modification des seuils de TVA": the year (typed only in creation) and the thresholds
// of goods and of services, each with its tolerance; the amounts are typed only once "Forcer les
// taux " is ticked, and clearing it brings back the official amounts of the year.

#include "FSaisieAnnuelle.h"

class TFrmAjoutModSeuilsTVABS : public TFrmSaisieAnnuelle {
    Q_OBJECT
public:
    explicit TFrmAjoutModSeuilsTVABS(QWidget* parent = nullptr);
    ~TFrmAjoutModSeuilsTVABS() override;

    QCheckBox* CbxForcerTaux;
    QLineEdit *EdSeuilTVABiens, *EdSeuilTVATolBiens, *EdSeuilTVAServices, *EdSeuilTVATolServices;

protected:
    void MajAnnee() override;

private:
    void CbxForcerTauxClick(bool Coche);
    void MajMontants();
};

inline TFrmAjoutModSeuilsTVABS* FrmAjoutModSeuilsTVABS = nullptr;
