#pragma once
// The entry forms of a rate set (a PERIODES row), one family of twelve: each shows the year and
// the values of one company profile (mainland or overseas; goods, services or both; the liberal
// professions' fund; the overseas sub-periods from 2021) and keeps the program's default rates
// unless "Forcer les taux " is ticked. The list chooses the form (TMdTaux::FormeSaisie) and puts
// the row in insert or edit before it opens.

#include "FSaisieAnnuelle.h"
#include "MTaux.h"

#include <vector>

class QCheckBox;
class QGroupBox;
struct TVarianteTaux;

class TFrmSaisieTaux : public TFrmSaisieAnnuelle {
    Q_OBJECT
public:
    TFrmSaisieTaux(TFormeTaux Forme, QWidget* parent = nullptr);

    QCheckBox* CbxForcerTaux;
    // Null in the forms without goods, or without services.
    QGroupBox* GBBiens = nullptr;
    QGroupBox* GBServ = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void MajAnnee() override;
    bool ChangementEnVigueur() const override;

private:
    QGroupBox* BoiteBiens();
    QGroupBox* BoiteServices();
    // The three sub-period rates of the 2021 overseas boxes, with their dates.
    void TauxSousPeriodes(QGridLayout* Grille, const QString& Prefixe, const QString& Suffixe, const QString& Colonne);
    void CbxForcerTauxClick();
    void MajForces();

    const TVarianteTaux& variante_;
    std::vector<QWidget*> forces_;
    QWidget* premiere_ = nullptr;
};
